#pragma once

// What this module's reporter knows of its process: filled once by the
// start-up sequence, read by every room above.

#include "src/crashreport/modules/module_options_ex.h"
#include "src/crashreport/modules/module_record.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace crashnote {

class Activation;

class Reporter {
 public:
  static Reporter &instance();

  bool isActive() const { return active_; }
  bool isIntercepting() const { return intercepting_; }
  std::chrono::system_clock::time_point startTime() const { return startTime_; }
  const std::string &startDirectory() const { return startDirectory_; }
  const std::vector<std::string> &arguments() const { return arguments_; }
  std::uint64_t mainThreadId() const { return mainThreadId_; }
  std::shared_ptr<const ModuleRecord> programRecord() const { return programRecord_; }
  // This module's options: start as the block's, may be changed by the
  // program at any time, and are republished for other modules.
  TCrashNoteModuleOptionsEx &moduleOptions() { return *moduleOptions_; }

  // Whether this module is the program file (not a library carrying its
  // own reporter).
  static bool isProgramModule();

 private:
  friend class Activation;

  bool active_ = false;
  bool intercepting_ = false;
  std::chrono::system_clock::time_point startTime_;
  std::string startDirectory_;
  std::vector<std::string> arguments_;
  std::uint64_t mainThreadId_ = 0;
  std::shared_ptr<const ModuleRecord> programRecord_;
  std::unique_ptr<TCrashNoteModuleOptionsEx> moduleOptions_;
};

}  // namespace crashnote
