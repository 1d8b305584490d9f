#pragma once

// The reporter's start-up and shutdown: finds the configuration block, fills
// the reporter's state and installs the interception, and undoes it at exit.

#include "src/crashreport/state/reporter_state.h"

#include <vector>

namespace crashnote {

class Activation {
 public:
  static Activation &instance();

  // Runs once, first thing in main(), on the main thread. Finds the
  // configuration block; without one the reporter stays inactive and
  // installs nothing. Throws ECrashNoteCritical when its own set-up fails.
  void startUp();
  // Undoes the interception and stops the reporter's threads.
  void shutDown();

 private:
  void runSection(const char *section, void (Activation::*step)());
  void createLists();
  void startSockets();
  void installInterception();

  bool started_ = false;
  std::vector<char> workBuffer_;
};

// The start-up call of the program: Activation::instance().startUp().
void startUp();

}  // namespace crashnote
