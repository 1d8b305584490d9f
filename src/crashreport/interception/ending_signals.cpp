#include "src/crashreport/interception/ending_signals.h"

#include "src/crashreport/modules/module_options_ex.h"

#include <csignal>

namespace crashnote {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT};
bool installedFor[NSIG] = {};

void onEndingSignal(int signal) {
  TCrashNoteModuleOptionsEx::removePublishedAreas();
  // The handler was reset on entry and the signal is not blocked in it:
  // raised again, it ends the process the way it always did.
  ::raise(signal);
}

}  // namespace

void installEndingSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = &onEndingSignal;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int s : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(s, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
      continue;
    installedFor[s] = ::sigaction(s, &action, nullptr) == 0;
  }
}

void removeEndingSignalHandlers() {
  for (int s : kEndingSignals) {
    struct sigaction current {};
    if (installedFor[s] && ::sigaction(s, nullptr, &current) == 0 && current.sa_handler == &onEndingSignal)
      std::signal(s, SIG_DFL);
    installedFor[s] = false;
  }
}

}  // namespace crashnote
