#pragma once

// A test peer (an SMTP or DNS server) running as a child process for the
// life of a fixture: its standard input stays open until the end (a peer
// that reads it ends with the test), its output is read line by line.

#include <string>
#include <sys/types.h>
#include <vector>

namespace crashnote::test {

class PeerProcess {
 public:
  explicit PeerProcess(const std::vector<std::string> &arguments);
  ~PeerProcess();
  PeerProcess(const PeerProcess &) = delete;
  PeerProcess &operator=(const PeerProcess &) = delete;

  // The next line of its output (standard output and error) that holds
  // the part; empty when none came within the time.
  std::string waitForLine(const std::string &part, int timeoutMs = 15000);
  const std::string &output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_fd_ = -1;
  std::string output_;
  std::size_t consumed_ = 0;
};

// A port of 127.0.0.1 that is free for UDP and TCP now.
int freeLoopbackPort();

}  // namespace crashnote::test
