/*
 * Keeps the latest exception times, at most the given count, and reports when a full set spans no
 * more than the given minutes.
 */
#include "src/crashreport/processing/crash_rate.h"

namespace crashnote {

void CrashRate::record(Clock::time_point when, std::uint32_t count) {
  times_.push_back(when);
  while (times_.size() > count) times_.pop_front();
}

bool CrashRate::exceeded(std::uint32_t count, std::uint32_t minutes) const {
  return count > 0 && times_.size() == count && times_.back() - times_.front() <= std::chrono::minutes(minutes);
}

}  // namespace crashnote
