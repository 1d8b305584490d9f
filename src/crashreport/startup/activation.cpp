/*
 * Brings the reporter up once at program start and takes it down at exit. startUp records the
 * start time, directory, arguments and main thread, then finds the record of the module the
 * reporter lives in. Only when that record has a configuration block does it run three guarded
 * sections in order: option and thread lists, the TLS library, then signal and last-chance
 * interception. shutDown is registered with atexit and undoes this, guided by the Reporter
 * singleton's active_ and intercepting_ flags.
 */
#include "src/crashreport/startup/activation.h"

#include "src/crashreport/interception/ending_signals.h"
#include "src/crashreport/interception/fatal_signals.h"
#include "src/crashreport/interception/freeze_watcher.h"
#include "src/crashreport/interception/last_chance.h"
#include "src/crashreport/interception/leak_catcher.h"
#include "src/crashreport/modules/module_options_ex.h"
#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/processing/environment.h"
#include "src/crashreport/processing/event_dispatch.h"
#include "src/crashreport/processing/processing.h"
#include "src/crashreport/report/modules/module_map.h"
#include "src/crashreport/state/critical_error.h"
#include "src/crashreport/state/interception_state.h"
#include "src/crashreport/state/raise_record.h"
#include "src/crashreport/threads/thread_registry.h"
#include "src/crashreport/threads/thread_suspender.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <openssl/ssl.h>
#include <pthread.h>
#include <stdexcept>

namespace crashnote {

namespace {
constexpr std::size_t kWorkBufferSize = 102400;
constexpr std::uint8_t kLeakCatching = 0x01;
}  // namespace

Activation &Activation::instance() {
  static Activation activation;
  return activation;
}

// Each section runs through here, so an exception of any type thrown inside it becomes a critical
// error tagged with the section's name. A non-std exception gets an empty message.
void Activation::runSection(const char *section, void (Activation::*step)()) {
  try {
    (this->*step)();
  } catch (const std::exception &e) {
    raiseCriticalError(section, e.what());
  } catch (...) {
    raiseCriticalError(section, "");
  }
}

void Activation::startUp() {
  // started_ makes a second call a no-op, even when the first call returned early for lack of a
  // configuration block.
  if (started_) return;
  started_ = true;
  Reporter &r = Reporter::instance();
  // The module records sit below the events; they ask through this.
  setBlockPasswordRequest([] {
    std::string password;
    dispatchPasswordRequest(nullptr, password);
    return password;
  });
  r.startTime_ = std::chrono::system_clock::now();
  std::error_code ec;
  // The error_code overload is used so that an unreadable working directory gives an empty string
  // instead of throwing.
  r.startDirectory_ = std::filesystem::current_path(ec).string();
  r.arguments_ = commandLine();
  r.mainThreadId_ = currentThreadId();
  workBuffer_.reserve(kWorkBufferSize);
  reserveReportEnvironment();

  std::string moduleFile = programPath();
  // When the reporter is not the program module, the module holding isProgramModule's own code is
  // found by that function's address, so the record read is that module's rather than the
  // program's.
  if (!Reporter::isProgramModule()) {
    auto self = report::ModuleMap::instance().moduleAt(reinterpret_cast<std::uint64_t>(&Reporter::isProgramModule));
    if (self) moduleFile = self->path;
  }
  std::shared_ptr<const ModuleRecord> record =
      Reporter::isProgramModule() ? programModuleRecord() : loadModuleRecord(moduleFile, 0, false);
  // With no record or no block, it returns before anything is made active or installed, and no
  // exit handler is registered.
  if (!record || !record->hasBlock) return;
  r.programRecord_ = record;

  runSection("ECore.Init", &Activation::createLists);
  runSection("ESockets.Init", &Activation::startSockets);
  // active_ is set before interception is installed. intercepting_ is set only at the end of
  // installInterception, so shutDown removes handlers only when all of them were installed.
  r.active_ = true;
  runSection("EHook.Init", &Activation::installInterception);
  // Reads moduleOptions_, so this must come after ECore.Init has created them.
  if (r.moduleOptions_->values().freezeDetection) FreezeWatcher::instance().start();
  std::atexit([] { Activation::instance().shutDown(); });
  // Last, so that the reporter's own start-up is not recorded.
  if (Reporter::isProgramModule() && (r.programRecord_->leakFlags & kLeakCatching)) startLeakCatching();
}

void Activation::createLists() {
  Reporter &r = Reporter::instance();
  // The options object is keyed by the program record's load address and then filled with the
  // record's options. The change handler below starts the freeze watcher only when both
  // freezeDetection and active are set, and stops it otherwise.
  r.moduleOptions_ = std::make_unique<TCrashNoteModuleOptionsEx>(r.programRecord_->loadAddress);
  r.moduleOptions_->update([&r](OptionValues &v) { v = r.programRecord_->options; });
  ThreadRecord main;
  main.threadId = r.mainThreadId_;
  // pthread_self() here is the main thread's handle only because startUp runs on the main thread.
  main.handle = pthread_self();
  main.isMain = true;
  main.resumed = true;
  ThreadRegistry::instance().add(main);
  r.moduleOptions_->setOnChange([&r] {
    const auto &v = r.moduleOptions_->values();
    if (v.freezeDetection && v.active)
      FreezeWatcher::instance().start();
    else
      FreezeWatcher::instance().stop();
  });
}

void Activation::startSockets() {
  // Sockets need no start-up here; the TLS library of the deliveries does.
  // Started before the reporter's own exit handler is registered, its exit
  // handler runs after that one, which waits for a sending in the
  // background: the library is not torn down under it.
  if (OPENSSL_init_ssl(0, nullptr) != 1) throw std::runtime_error("Cannot start the TLS library.");
}

void Activation::installInterception() {
  if (!Reporter::isProgramModule()) {
    // A program that carries its own reporter intercepts for everyone.
    void *program = ::dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    bool programHasReporter = program && ::dlsym(program, "ExceptionManager");
    if (program) ::dlclose(program);
    if (programHasReporter) return;
  }
  prepareStackCapture();
  installSuspendHandler();
  installFatalSignalHandlers();
  installEndingSignalHandlers();
  installLastChanceHandler();
  Reporter::instance().intercepting_ = true;
  setIntercepting(true);
}

void Activation::shutDown() {
  Reporter &r = Reporter::instance();
  // A reporter that never became active has nothing to undo.
  if (!r.active_) return;
  try {
    // The freeze watcher stops and background sending finishes before any handler is removed. Only
    // std::exception is caught, and it is reported under ECore.Done.
    FreezeWatcher::instance().stop();
    finishBackgroundSending();
    reportLeaks();
    if (r.intercepting_) {
      setIntercepting(false);
      removeLastChanceHandler();
      removeFatalSignalHandlers();
      removeEndingSignalHandlers();
      r.intercepting_ = false;
    }
    TCrashNoteModuleOptionsEx::removePublishedAreas();
  } catch (const std::exception &e) {
    raiseCriticalError("ECore.Done", e.what());
  }
}

// Free entry point for the program's start-up call; it forwards to the singleton.
void startUp() { Activation::instance().startUp(); }

}  // namespace crashnote
