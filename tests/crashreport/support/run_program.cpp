/*
 * Starts a program with posix_spawn and collects its output. The caller's environment entries
 * replace inherited ones of the same name. Its stdout and stderr are read through two pipes until
 * both close or the deadline passes. The child is then reaped, and its exit code or signal and its
 * peak resident memory are recorded. On timeout the child is killed with SIGKILL.
 * linesStartingWith and countOf are text helpers for checking what was captured.
 */
#include "tests/crashreport/support/run_program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace crashnote::test {

ProgramRun runProgram(const std::vector<std::string> &arguments, const std::map<std::string, std::string> &environment,
                      int timeoutSeconds) {
  std::vector<std::string> env;
  for (char **e = environ; *e; ++e) {
    std::string entry = *e;
    // An inherited entry is dropped when the caller sets the same name, so the caller's value
    // replaces it instead of sitting beside it; an entry without '=' is compared whole, since find
    // gives npos.
    if (!environment.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto &[k, v] : environment) env.push_back(k + "=" + v);
  std::vector<char *> envp, argv;
  for (auto &e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Copied because argv needs non-const char pointers; argv and envp point into args and env,
  // which must stay alive until posix_spawn returns.
  std::vector<std::string> args = arguments;
  for (auto &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int outPipe[2], errPipe[2];
  ::pipe2(outPipe, O_CLOEXEC);
  ::pipe2(errPipe, O_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  ProgramRun run;
  pid_t pid;
  // argv[0] must be a path: posix_spawn, unlike posix_spawnp, does not search PATH.
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  // The parent then closes its write ends, so that each read end reaches end of file once the
  // child has closed its own.
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  if (rc != 0) {
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    run.err = "cannot start " + arguments[0];
    return run;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string *sinks[2] = {&run.out, &run.err};
  // Counts read ends still open; a read of zero or an error closes one.
  int open = 2;
  bool timedOut = false;
  while (open > 0) {
    // Remaining time is recomputed each round, so wakeups and partial reads never extend the
    // deadline: with 60 s allowed and 59.5 s gone, poll waits 500 ms.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    // A poll failure other than EINTR ends the loop without killing the child; wait4 below then
    // waits for it.
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      // POLLHUP is read too, so the final read after hang-up returns zero and closes that end.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // Ends still open after a timeout or a poll failure are closed here.
  for (auto &f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  // On Linux ru_maxrss is counted in kilobytes.
  run.maxResidentKilobytes = usage.ru_maxrss;
  if (!timedOut && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    run.signal = WTERMSIG(status);
  return run;
}

std::vector<std::string> linesStartingWith(const std::string &text, const std::string &prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

int countOf(const std::string &text, const std::string &part) {
  int count = 0;
  // Matches do not overlap: the search resumes after each match, so "aaa" holds "aa" once.
  for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size())) ++count;
  return count;
}

}  // namespace crashnote::test
