// The freeze watcher's count, fed ping by ping as the watcher feeds it, so
// that minutes of a frozen or slow window pass without waiting for them.

#include "src/crashreport/interception/freeze_count.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using crashnote::FreezeCount;
using namespace std::chrono_literals;

namespace {

// The watcher's ping waits this long for an answer.
constexpr std::chrono::milliseconds kPing = 50ms;

struct FreezeCase {
  std::string name;
  std::chrono::seconds timeout;
  // How long the window goes unanswered each time before it answers again.
  std::vector<std::chrono::milliseconds> silences;
  // Each report: the silence it came in, and how far into it, in ms.
  std::vector<std::pair<int, long long>> reports;
};

void PrintTo(const FreezeCase &c, std::ostream *out) { *out << c.name; }

class FreezeCounting : public testing::TestWithParam<FreezeCase> {};

TEST_P(FreezeCounting, ReportsOnceWhenTheSilenceReachesTheTimeout) {
  const auto &c = GetParam();
  FreezeCount count;
  std::vector<std::pair<int, long long>> reports;
  for (std::size_t silence = 0; silence < c.silences.size(); ++silence) {
    for (std::chrono::milliseconds waited{0}; waited < c.silences[silence];) {
      waited += kPing;
      if (count.unanswered(kPing, c.timeout)) reports.emplace_back(static_cast<int>(silence), waited.count());
    }
    count.answered();
  }
  EXPECT_EQ(reports, c.reports);
}

INSTANTIATE_TEST_SUITE_P(UnansweredPings, FreezeCounting,
                         testing::Values(
                             // Reported at the timeout, not a ping earlier, and not again however long it lasts.
                             FreezeCase{"stopped_for_good", 60s, {180s}, {{0, 60000}}},
                             FreezeCase{"answers_every_59_of_60_seconds", 60s, {59s, 59s, 59s, 59s}, {}},
                             FreezeCase{"just_short", 2s, {1950ms}, {}},
                             // The count starts again only after the window answered.
                             FreezeCase{"two_freezes", 2s, {2s, 5s}, {{0, 2000}, {1, 2000}}},
                             FreezeCase{"short_silence_then_freeze", 2s, {1s, 3s}, {{1, 2000}}}),
                         [](const auto &info) { return info.param.name; });

}  // namespace
