/*
 * Ends the process at the close of processing, first starting a fresh copy of the program when a
 * restart is asked for. startNewInstance spawns the program file with the reporter's recorded
 * arguments and start folder, and with an environment built from the module options.
 * carryOutTermination reports a failed start, removes published areas, flushes stdio and exits
 * with code 1.
 */
#include "src/crashreport/processing/termination.h"

#include "src/crashreport/modules/module_options_ex.h"
#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/processing/environment.h"
#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/state/reporter_state.h"

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <system_error>
#include <unistd.h>

namespace crashnote {

int startNewInstance(const std::vector<std::string> &arguments, const std::string &folder) {
  std::string program = programPath();
  // With no recorded arguments, the program path alone becomes argv[0].
  std::vector<std::string> args = arguments.empty() ? std::vector<std::string>{program} : arguments;
  std::vector<char *> argv;
  // argv points into the strings of args, so args must stay alive until posix_spawn returns.
  for (auto &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The child gets its own process group (pgroup 0 means its own pid) and an empty signal mask, so
  // it does not keep signals blocked on the calling thread.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  pid_t pid;
  int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(),
                       startableEnvironment(Reporter::instance().moduleOptions().values()).data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

void carryOutTermination(TerminationKind kind, const std::function<void(const std::string &failure)> &noteFailure) {
  if (kind == TerminationKind::Restart) {
    const Reporter &reporter = Reporter::instance();
    if (const int error = startNewInstance(reporter.arguments(), reporter.startDirectory())) {
      const std::string failure =
          "Cannot start " + programPath() + " again: " + std::generic_category().message(error) + ".";
      reportWarningText(eeNone, "[Restart] " + failure);
      noteFailure(failure);
    }
  }
  TCrashNoteModuleOptionsEx::removePublishedAreas();
  // _exit runs no atexit handlers and no destructors, so buffered stdio output is flushed here
  // first.
  std::fflush(nullptr);
  ::_exit(1);
}

}  // namespace crashnote
