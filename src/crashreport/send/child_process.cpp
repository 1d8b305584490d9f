/*
 * Starts a program found through PATH with the reporter's environment and waits until it ends. The
 * result records a start error, whether the wait worked, and any normal exit code.
 */
#include "src/crashreport/send/child_process.h"

#include "src/crashreport/processing/environment.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

namespace crashnote::send {

ChildEnd runToEnd(const std::vector<std::string> &arguments, const OptionValues &options) {
  ChildEnd end;
  std::vector<char *> argv;
  for (const std::string &argument : arguments) argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp returns the error number itself. The environment vector lives until the end of
  // this statement, which covers the spawn.
  end.startError = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), startableEnvironment(options).data());
  if (end.startError != 0) return end;
  int status = 0;
  pid_t waited;
  while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  end.waited = waited == child;
  if (end.waited && WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  return end;
}

}  // namespace crashnote::send
