/*
 * Brings the module's reporter up once at start and down at exit. startUp records the process
 * state and finds the module's record; only when that record has a block does it run createLists
 * and installInterception through runSection, start the freeze watcher if asked, and register
 * shutDown with atexit. active_ gates shutDown, and intercepting_ tells it whether there are
 * handlers to remove.
 */
#include "src/crashreport/core/activation.h"

#include "src/crashreport/core/critical_error.h"
#include "src/crashreport/core/fatal_signals.h"
#include "src/crashreport/core/freeze_watcher.h"
#include "src/crashreport/core/interception_state.h"
#include "src/crashreport/core/last_chance.h"
#include "src/crashreport/core/leak_catcher.h"
#include "src/crashreport/core/program_file.h"
#include "src/crashreport/core/raise_recorder.h"
#include "src/crashreport/core/thread_registry.h"
#include "src/crashreport/core/thread_suspender.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <pthread.h>

namespace crashnote {

namespace {
constexpr std::size_t kWorkBufferSize = 102400;
constexpr std::uint8_t kLeakCatching = 0x01;
}  // namespace

Reporter &Reporter::instance() {
  static Reporter reporter;
  return reporter;
}

// Passes the address of one of this module's own functions to isInProgram, so a copy linked into a
// shared library answers false.
bool Reporter::isProgramModule() { return isInProgram(reinterpret_cast<std::uint64_t>(&Reporter::instance)); }

// Any exception from a set-up step goes to raiseCriticalError with the step's section name, with
// empty text when it is not a std::exception.
void Reporter::runSection(const char *section, void (Reporter::*step)()) {
  try {
    (this->*step)();
  } catch (const std::exception &e) {
    raiseCriticalError(section, e.what());
  } catch (...) {
    raiseCriticalError(section, "");
  }
}

void Reporter::startUp() {
  if (started_) return;
  started_ = true;
  startTime_ = std::chrono::system_clock::now();
  std::error_code ec;
  startDirectory_ = std::filesystem::current_path(ec).string();
  arguments_ = commandLine();
  mainThreadId_ = currentThreadId();
  workBuffer_.reserve(kWorkBufferSize);

  std::string moduleFile = programPath();
  if (!isProgramModule()) {
    Dl_info self{};
    // In a library, dladdr on one of its own functions gives the path of the shared object, which
    // replaces the program path.
    if (::dladdr(reinterpret_cast<void *>(&Reporter::isProgramModule), &self) && self.dli_fname)
      moduleFile = self.dli_fname;
  }
  std::shared_ptr<const ModuleRecord> record =
      isProgramModule() ? programModuleRecord() : loadModuleRecord(moduleFile, 0, false);
  // With no record or no block, this returns before active_ is set, so nothing is installed and
  // shutDown does nothing.
  if (!record || !record->hasBlock) return;
  programRecord_ = record;

  // createLists must run first, because moduleOptions_ is created there and read just below.
  runSection("ECore.Init", &Reporter::createLists);
  active_ = true;
  runSection("EHook.Init", &Reporter::installInterception);
  if (moduleOptions_->values().freezeDetection) FreezeWatcher::instance().start();
  std::atexit([] { Reporter::instance().shutDown(); });
  // Last, so that the reporter's own start-up is not recorded.
  if (isProgramModule() && (programRecord_->leakFlags & kLeakCatching)) startLeakCatching();
}

void Reporter::createLists() {
  moduleOptions_ = std::make_unique<TCrashNoteModuleOptionsEx>(programRecord_->loadAddress);
  moduleOptions_->update([this](OptionValues &v) { v = programRecord_->options; });
  ThreadRecord main;
  main.threadId = mainThreadId_;
  main.handle = pthread_self();
  main.isMain = true;
  main.resumed = true;
  ThreadRegistry::instance().add(main);
  // On an option change, the freeze watcher runs only while both freezeDetection and active are
  // set, and is stopped otherwise.
  moduleOptions_->setOnChange([this] {
    const auto &v = moduleOptions_->values();
    if (v.freezeDetection && v.active)
      FreezeWatcher::instance().start();
    else
      FreezeWatcher::instance().stop();
  });
}

void Reporter::installInterception() {
  if (!isProgramModule()) {
    // A program that carries its own reporter intercepts for everyone.
    void *program = ::dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    bool programHasReporter = program && ::dlsym(program, "ExceptionManager");
    if (program) ::dlclose(program);
    if (programHasReporter) return;
  }
  // prepareStackCapture calls backtrace once, which in glibc loads its unwinding support, so later
  // captures inside handlers need no loading.
  prepareStackCapture();
  installSuspendHandler();
  installFatalSignalHandlers();
  installLastChanceHandler();
  intercepting_ = true;
  setIntercepting(true);
}

void Reporter::shutDown() {
  if (!active_) return;
  try {
    FreezeWatcher::instance().stop();
    reportLeaks();
    // Only handlers that installInterception put in are removed; a library that left interception
    // to the program skips this.
    if (intercepting_) {
      setIntercepting(false);
      removeLastChanceHandler();
      removeFatalSignalHandlers();
      intercepting_ = false;
    }
  } catch (const std::exception &e) {
    raiseCriticalError("ECore.Done", e.what());
  }
}

void startUp() { Reporter::instance().startUp(); }

}  // namespace crashnote
