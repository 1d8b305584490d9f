#pragma once

// How long the main window has gone unanswered, and whether that is a freeze
// to report. Time passes only as the watcher says so: each ping that timed
// out while the window still existed adds the time it waited.

#include <chrono>

namespace crashnote {

class FreezeCount {
 public:
  // The window answered: the next freeze is counted, and reported, anew.
  void answered() {
    unanswered_ = std::chrono::milliseconds(0);
    reported_ = false;
  }

  // Another ping went unanswered; true when the count has just reached the
  // timeout, which happens once per freeze. The timeout is read each time:
  // the options may change it while a freeze is being counted.
  bool unanswered(std::chrono::milliseconds waited, std::chrono::milliseconds timeout) {
    unanswered_ += waited;
    if (reported_ || unanswered_ < timeout) return false;
    reported_ = true;
    return true;
  }

 private:
  std::chrono::milliseconds unanswered_{0};
  bool reported_ = false;
};

}  // namespace crashnote
