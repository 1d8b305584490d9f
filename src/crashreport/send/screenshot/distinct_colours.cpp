/*
 * Numbers the colours of a pixel array with a linear-probing hash table from colour to index. A
 * one-entry cache of the previous pixel's colour skips the table for each pixel in a run, so only
 * colour changes cost a lookup.
 */
#include "src/crashreport/send/screenshot/distinct_colours.h"

namespace crashnote::send {

namespace {

constexpr std::uint32_t colourMask = 0x00FFFFFF;
// No masked colour has it.
constexpr std::uint32_t emptySlot = 0xFFFFFFFF;

// Open addressing from colour to its index; kept at most half full.
class ColourIndex {
 public:
  ColourIndex() { resize(12); }

  // The colour's index, or `next` after storing it there.
  std::uint32_t find(std::uint32_t colour, std::uint32_t next) {
    std::size_t slot = slotOf(colour);
    while (keys_[slot] != emptySlot) {
      if (keys_[slot] == colour) return values_[slot];
      slot = (slot + 1) & mask_;
    }
    keys_[slot] = colour;
    values_[slot] = next;
    // Grows when more than half the slots are used: the 2049th colour in 4096 slots doubles the
    // table to 8192.
    if (++used_ * 2 > keys_.size()) grow();
    return next;
  }

 private:
  // Multiplies in 32 bits, wrapping, and keeps the top bits_ bits as the slot.
  std::size_t slotOf(std::uint32_t colour) const { return (colour * 0x9E3779B1u) >> (32 - bits_); }

  void resize(int bits) {
    bits_ = bits;
    mask_ = (std::size_t{1} << bits) - 1;
    keys_.assign(mask_ + 1, emptySlot);
    values_.assign(mask_ + 1, 0);
  }

  void grow() {
    const std::vector<std::uint32_t> keys = std::move(keys_);
    const std::vector<std::uint32_t> values = std::move(values_);
    resize(bits_ + 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == emptySlot) continue;
      std::size_t slot = slotOf(keys[i]);
      while (keys_[slot] != emptySlot) slot = (slot + 1) & mask_;
      keys_[slot] = keys[i];
      values_[slot] = values[i];
    }
  }

  int bits_ = 0;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
  std::vector<std::uint32_t> keys_;
  std::vector<std::uint32_t> values_;
};

}  // namespace

DistinctColours distinctColours(const std::vector<std::uint32_t> &pixels) {
  DistinctColours result;
  result.pixelColours.resize(pixels.size());
  ColourIndex index;
  // Starts as emptySlot, which no masked colour equals, so the first pixel always goes through the
  // table.
  std::uint32_t previous = emptySlot;
  std::uint32_t previousIndex = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t colour = pixels[i] & colourMask;
    if (colour != previous) {
      const auto next = static_cast<std::uint32_t>(result.colours.size());
      previousIndex = index.find(colour, next);
      // Example: pixels A A B A give colours A, B, counts 3, 1 and pixel indices 0, 0, 1, 0.
      if (previousIndex == next) {
        result.colours.push_back(colour);
        result.counts.push_back(0);
      }
      previous = colour;
    }
    ++result.counts[previousIndex];
    result.pixelColours[i] = previousIndex;
  }
  return result;
}

}  // namespace crashnote::send
