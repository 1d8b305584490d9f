/*
 * Reduces a picture to at most maxPaletteColours colours with an octree over its distinct colours.
 * Each colour is added once with its pixel count. Whenever the leaves exceed the limit, the
 * deepest, most recently made inner node is folded into one leaf holding the summed channels. The
 * leaves then get palette indices in tree order with their mean colours, and each distinct colour,
 * then each pixel, is mapped through its leaf.
 */
#include "src/crashreport/send/screenshot/octree_palette.h"

#include "src/crashreport/send/screenshot/distinct_colours.h"

#include <array>

namespace crashnote::send {

namespace {

constexpr int depth = 8;
constexpr std::int32_t none = -1;

// Takes bit 7 minus level of red, green and blue as a 3-bit slot; for 0xFF0000 at level 0, the red
// bit gives slot 4.
int childSlot(std::uint32_t colour, int level) {
  const int shift = depth - 1 - level;
  return static_cast<int>(((colour >> (16 + shift)) & 1) << 2 | ((colour >> (8 + shift)) & 1) << 1 |
                          ((colour >> shift) & 1));
}

class Octree {
 public:
  Octree() { root_ = newNode(0); }

  // Adds `count` pixels of one colour.
  void add(std::uint32_t colour, std::uint64_t count) {
    std::int32_t node = root_;
    for (int level = 0; !nodes_[node].leaf; ++level) {
      const int slot = childSlot(colour, level);
      if (nodes_[node].children[slot] == none) {
        const std::int32_t child = newNode(level + 1);
        // newNode may grow nodes_, so the index is held in a local before nodes_[node] is indexed
        // again; nodes are addressed by index for the same reason.
        nodes_[node].children[slot] = child;
      }
      node = nodes_[node].children[slot];
    }
    Node &leaf = nodes_[node];
    leaf.red += ((colour >> 16) & 0xFF) * count;
    leaf.green += ((colour >> 8) & 0xFF) * count;
    leaf.blue += (colour & 0xFF) * count;
    leaf.pixels += count;
    while (leaves_ > maxPaletteColours) reduce();
  }

  // Numbers the leaves and returns their mean colours in that order.
  std::vector<std::uint32_t> palette() {
    std::vector<std::uint32_t> colours;
    number(root_, colours);
    return colours;
  }

  // The palette entry of the leaf the colour falls into; the colour must
  // have been added.
  std::uint8_t paletteIndex(std::uint32_t colour) const {
    std::int32_t node = root_;
    for (int level = 0; !nodes_[node].leaf; ++level) node = nodes_[node].children[childSlot(colour, level)];
    return nodes_[node].paletteIndex;
  }

 private:
  struct Node {
    std::array<std::int32_t, 8> children;
    std::uint64_t red, green, blue, pixels;
    // The next older reducible node of the same level.
    std::int32_t older;
    bool leaf;
    std::uint8_t paletteIndex;
  };

  std::int32_t newNode(int level) {
    std::int32_t node;
    if (!free_.empty()) {
      node = free_.back();
      free_.pop_back();
    } else {
      node = static_cast<std::int32_t>(nodes_.size());
      nodes_.emplace_back();
    }
    Node &fresh = nodes_[node];
    fresh.children.fill(none);
    fresh.red = fresh.green = fresh.blue = fresh.pixels = 0;
    fresh.leaf = level == depth;
    fresh.older = none;
    if (fresh.leaf) {
      ++leaves_;
    } else {
      // Inner nodes are pushed onto their level's list, newest first, and reduce pops from it.
      fresh.older = reducible_[level];
      reducible_[level] = node;
    }
    return node;
  }

  // Its children are leaves: a child with children of its own would be
  // a reducible node of a deeper level.
  void reduce() {
    int level = depth - 1;
    while (level > 0 && reducible_[level] == none) --level;
    const std::int32_t node = reducible_[level];
    reducible_[level] = nodes_[node].older;
    int children = 0;
    for (std::int32_t &child : nodes_[node].children) {
      if (child == none) continue;
      nodes_[node].red += nodes_[child].red;
      nodes_[node].green += nodes_[child].green;
      nodes_[node].blue += nodes_[child].blue;
      nodes_[node].pixels += nodes_[child].pixels;
      // Freed slots are reused by newNode.
      free_.push_back(child);
      child = none;
      ++children;
    }
    nodes_[node].leaf = true;
    // Example: folding three children leaves one leaf in place of three, so leaves_ drops by 2.
    leaves_ -= children - 1;
  }

  void number(std::int32_t node, std::vector<std::uint32_t> &colours) {
    Node &current = nodes_[node];
    if (!current.leaf) {
      for (const std::int32_t child : current.children)
        if (child != none) number(child, colours);
      return;
    }
    const auto mean = [&](std::uint64_t sum) {
      // Rounded mean: channel sums of 10 and 13 over 2 pixels give (23 + 1) / 2 = 12.
      return static_cast<std::uint32_t>((sum + current.pixels / 2) / current.pixels);
    };
    current.paletteIndex = static_cast<std::uint8_t>(colours.size());
    colours.push_back(mean(current.red) << 16 | mean(current.green) << 8 | mean(current.blue));
  }

  std::vector<Node> nodes_;
  std::vector<std::int32_t> free_;
  // The newest reducible node of each level; level 8 holds leaves only.
  std::array<std::int32_t, depth> reducible_{none, none, none, none, none, none, none, none};
  std::int32_t root_ = none;
  int leaves_ = 0;
};

}  // namespace

IndexedImage reduceToPalette(const RgbImage &image) {
  const DistinctColours distinct = distinctColours(image.pixels);
  Octree tree;
  // Adding by distinct colour with its count makes the tree work once per colour, not once per
  // pixel.
  for (std::size_t i = 0; i < distinct.colours.size(); ++i) tree.add(distinct.colours[i], distinct.counts[i]);

  IndexedImage result;
  result.width = image.width;
  result.height = image.height;
  result.palette = tree.palette();
  std::vector<std::uint8_t> indexOfColour(distinct.colours.size());
  // Each distinct colour walks the tree once, and pixels then take their index from this table. An
  // empty picture gives an empty palette and no indices.
  for (std::size_t i = 0; i < distinct.colours.size(); ++i) indexOfColour[i] = tree.paletteIndex(distinct.colours[i]);
  result.indices.resize(distinct.pixelColours.size());
  for (std::size_t i = 0; i < distinct.pixelColours.size(); ++i)
    result.indices[i] = indexOfColour[distinct.pixelColours[i]];
  return result;
}

}  // namespace crashnote::send
