#include "src/crashreport/send/screenshot/octree_palette.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

using namespace crashnote::send;

namespace {

struct Run {
  std::uint32_t colour;
  int pixels;
};

struct MergedLeaf {
  std::vector<std::uint32_t> members;
  std::uint32_t mean;
};

struct OctreeCase {
  const char *name;
  std::vector<Run> runs;
  // Every colour outside these keeps its own palette entry.
  std::vector<MergedLeaf> merged;
};

void PrintTo(const OctreeCase &c, std::ostream *out) { *out << c.name; }

std::uint32_t rgb(int red, int green, int blue) { return static_cast<std::uint32_t>(red << 16 | green << 8 | blue); }

RgbImage pictureOf(const std::vector<Run> &runs) {
  RgbImage picture;
  for (const Run &run : runs) picture.pixels.insert(picture.pixels.end(), run.pixels, run.colour);
  picture.width = static_cast<int>(picture.pixels.size());
  picture.height = 1;
  return picture;
}

// 256 colours in 128 nodes of the last inner level: red 2k and 2k + 1
// differ in the lowest bit only.
std::vector<Run> redPairs() {
  std::vector<Run> runs;
  for (int red = 0; red < 256; ++red) runs.push_back({rgb(red, 0, 0), red == 254 ? 3 : 1});
  return runs;
}

// 256 colours in 64 nodes one level higher, each node of the last inner
// level holding one colour.
std::vector<Run> spreadQuads() {
  std::vector<Run> runs;
  for (int m = 0; m < 64; ++m)
    for (const auto &[red, green] : {std::pair{4 * m, 0}, {4 * m + 2, 0}, {4 * m, 2}, {4 * m + 2, 2}})
      runs.push_back({rgb(red, green, 0), 1});
  return runs;
}

std::vector<Run> joined(std::vector<Run> first, const std::vector<Run> &then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

const std::vector<OctreeCase> octreeCases = {
    {"AtMost256ColoursStayExact", redPairs(), {}},
    // (0,0,1) joins the oldest node, which then holds three colours; the
    // newest node of the deepest level merges nevertheless.
    {"NewestNodeOfDeepestLevelMerges",
     joined(redPairs(), {{rgb(0, 0, 1), 1}}),
     {{{rgb(254, 0, 0), rgb(255, 0, 0)}, rgb(254, 0, 0)}}},
    {"LaterPixelsFallIntoTheMergedLeaf",
     joined(redPairs(), {{rgb(0, 0, 1), 1}, {rgb(255, 1, 1), 1}}),
     {{{rgb(254, 0, 0), rgb(255, 0, 0), rgb(255, 1, 1)}, rgb(254, 0, 0)}}},
    // The order of first appearance decides which node is newest.
    {"FirstAppearanceDecidesTheOrder",
     joined(joined({{rgb(254, 0, 0), 1}}, redPairs()), {{rgb(0, 0, 1), 1}}),
     {{{rgb(252, 0, 0), rgb(253, 0, 0)}, rgb(253, 0, 0)}}},
    // Merging a node of one child gains nothing: every node of the deepest
    // level is used up before the newest of the level above merges.
    {"UsedUpLevelPassesToTheOneAbove",
     joined(spreadQuads(), {{rgb(0, 0, 2), 1}}),
     {{{rgb(252, 0, 0), rgb(254, 0, 0), rgb(252, 2, 0), rgb(254, 2, 0)}, rgb(253, 1, 0)}}},
};

class OctreeRule : public testing::TestWithParam<OctreeCase> {};

TEST_P(OctreeRule, MergesExactlyTheExpectedLeaves) {
  const OctreeCase &c = GetParam();
  const RgbImage picture = pictureOf(c.runs);
  const IndexedImage reduced = reduceToPalette(picture);
  ASSERT_EQ(reduced.indices.size(), picture.pixels.size());
  ASSERT_LE(reduced.palette.size(), 256u);

  std::map<std::uint32_t, std::uint32_t> expected;
  for (const MergedLeaf &leaf : c.merged)
    for (const std::uint32_t member : leaf.members) expected[member] = leaf.mean;
  std::set<std::uint32_t> expectedPalette;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t colour = picture.pixels[i];
    const std::uint32_t wanted = expected.contains(colour) ? expected[colour] : colour;
    expectedPalette.insert(wanted);
    ASSERT_LT(reduced.indices[i], reduced.palette.size());
    EXPECT_EQ(reduced.palette[reduced.indices[i]], wanted) << "pixel " << i << " of colour " << std::hex << colour;
  }
  EXPECT_EQ(std::set<std::uint32_t>(reduced.palette.begin(), reduced.palette.end()), expectedPalette);
  EXPECT_EQ(reduced.palette.size(), expectedPalette.size()) << "a palette colour twice";
}

INSTANTIATE_TEST_SUITE_P(Cases, OctreeRule, testing::ValuesIn(octreeCases),
                         [](const testing::TestParamInfo<OctreeCase> &info) { return info.param.name; });

// Many colours with very unequal counts: each entry is the rounded mean of
// exactly the pixels mapped onto it, and pixels of one colour share an entry.
TEST(OctreePalette, EntryIsTheMeanOfItsPixels) {
  std::mt19937 random(7);
  RgbImage picture{640, 200, {}};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const bool noise = random() % 4 == 0;
      // The byte above the colour is not part of it.
      const std::uint32_t top = random() % 2 ? 0xFF000000u : 0;
      picture.pixels.push_back(top | (noise ? random() & 0xFFFFFF : rgb(x * 255 / 639, y, (x + y) % 7 * 30)));
    }
  const IndexedImage reduced = reduceToPalette(picture);
  ASSERT_EQ(reduced.width, picture.width);
  ASSERT_EQ(reduced.height, picture.height);
  ASSERT_EQ(reduced.indices.size(), picture.pixels.size());
  ASSERT_GT(reduced.palette.size(), 200u) << "a picture of many colours should fill the palette";
  ASSERT_LE(reduced.palette.size(), 256u);

  std::vector<std::array<std::uint64_t, 4>> sums(reduced.palette.size());
  std::map<std::uint32_t, std::uint8_t> entryOfColour;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t colour = picture.pixels[i] & 0xFFFFFF;
    const auto [known, added] = entryOfColour.emplace(colour, reduced.indices[i]);
    ASSERT_EQ(known->second, reduced.indices[i]) << "colour " << std::hex << colour;
    auto &sum = sums[reduced.indices[i]];
    sum[0] += colour >> 16;
    sum[1] += (colour >> 8) & 0xFF;
    sum[2] += colour & 0xFF;
    ++sum[3];
  }
  for (std::size_t entry = 0; entry < sums.size(); ++entry) {
    const auto &sum = sums[entry];
    ASSERT_GT(sum[3], 0u) << "entry " << entry << " is used by no pixel";
    const auto mean = [&](std::uint64_t s) { return static_cast<std::uint32_t>((s + sum[3] / 2) / sum[3]); };
    EXPECT_EQ(reduced.palette[entry], mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2])) << "entry " << entry;
  }
}

}  // namespace
