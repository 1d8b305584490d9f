/*
 * Runs a test peer as a child through posix_spawn, with its standard input on one pipe and both
 * its standard output and error on another, and scans that output line by line. The constructor
 * wires the pipes and keeps the writer of the child's input and the reader of its output.
 * waitForLine appends what it reads to output_ and advances consumed_, so each line is matched at
 * most once across calls. The destructor closes the input first, then sends SIGTERM and reaps the
 * child, and closes the output last. freeLoopbackPort picks a loopback port number that is free
 * for both UDP and TCP at the moment of the call.
 */
#include "tests/crashreport/send/smtp/peer_process.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace crashnote::test {

PeerProcess::PeerProcess(const std::vector<std::string> &arguments) {
  int in[2], out[2];
  // Both pipes are close-on-exec, so the child keeps only the copies that dup2 places on 0, 1 and
  // 2. When pipe2 fails, pid_, input_ and output_fd_ keep their -1 defaults and waitForLine
  // returns empty at once.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  // A copy is needed because argv takes non-const char pointers, and these must point into strings
  // that live until posix_spawn returns.
  std::vector<std::string> args = arguments;
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // argv[0] is used as the program path as it stands; posix_spawn, unlike posix_spawnp, does not
  // search PATH.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  // Closing the child's ends in the parent above lets read report end of file once the child
  // exits.
  input_ = in[1];
  output_fd_ = out[0];
}

PeerProcess::~PeerProcess() {
  // Closing the input first lets a peer that reads its standard input end on its own before the
  // SIGTERM reaches it.
  if (input_ >= 0) ::close(input_);
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (output_fd_ >= 0) ::close(output_fd_);
}

std::string PeerProcess::waitForLine(const std::string &part, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Only whole lines past consumed_ are scanned. A line without the part is still consumed, so a
    // later call never sees it again, and a trailing partial line waits for more data.
    for (std::size_t end; (end = output_.find('\n', consumed_)) != std::string::npos;) {
      const std::string line = output_.substr(consumed_, end - consumed_);
      consumed_ = end + 1;
      if (line.find(part) != std::string::npos) return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // Returns empty on time-out, and also when the pipes were never made.
    if (left <= 0 || output_fd_ < 0) return {};
    pollfd watched{output_fd_, POLLIN, 0};
    // A poll time-out or a poll error loops back, and the deadline check then ends the wait.
    if (::poll(&watched, 1, int(left)) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(output_fd_, buffer, sizeof buffer);
    // End of file, meaning the child exited, or a read error ends the wait with no line.
    if (n <= 0) return {};
    output_.append(buffer, std::size_t(n));
  }
}

// Binding UDP to port 0 lets the kernel choose a port, and that same number is then tried for TCP;
// after 50 misses the result is 0. Both sockets are closed before the return, so the port is free
// only at that moment.
int freeLoopbackPort() {
  for (int tries = 0; tries < 50; ++tries) {
    const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(udp, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(udp, reinterpret_cast<sockaddr *>(&address), &length);
    const int tcp = ::socket(AF_INET, SOCK_STREAM, 0);
    const bool tcpFree = ::bind(tcp, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(tcp);
    ::close(udp);
    if (tcpFree) return ntohs(address.sin_port);
  }
  return 0;
}

}  // namespace crashnote::test
