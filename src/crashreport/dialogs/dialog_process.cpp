/*
 * Runs a dialog in the separate dialog process and waits for its answer. runInDialogProcess spawns
 * the executable beside the program with its standard input and output joined to two pipes, then
 * writes the framed, encoded request. It reads answer lines through AnswerLines: each CUSTOM line
 * runs the custom button handler here and writes 1 or 0 back, and a DONE line carries the base64
 * outcome. After the exchange the child's input is closed and the child reaped before any error is
 * thrown.
 */
#include "src/crashreport/dialogs/dialog_process.h"

#include "src/crashreport/dialogs/dialog_session.h"
#include "src/crashreport/dialogs/request_frame.h"
#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/processing/environment.h"
#include "src/crashreport/state/fatal_progress.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace crashnote::dialogs {

namespace {

// Owns both ends of a close-on-exec pipe; a failed pipe2 leaves both ends at -1. closeEnd closes
// an end and marks it -1, so the destructor never closes it twice.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) == 0) read = ends[0], write = ends[1];
  }
  ~Pipe() {
    closeEnd(read);
    closeEnd(write);
  }
  static void closeEnd(int &fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// A dialog process that ended early must not end the program with SIGPIPE.
bool writeAll(int fd, const char *data, std::size_t size) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  bool complete = true;
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) {
      complete = false;
      break;
    }
    data += written;
    size -= std::size_t(written);
  }
  // A write to a pipe whose reader has gone leaves a SIGPIPE pending. The zero-timeout
  // sigtimedwait takes it before the old mask is restored, so it is never delivered.
  if (!complete) {
    const timespec none{0, 0};
    ::sigtimedwait(&pipeSignal, nullptr, &none);
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return complete;
}

// The dialog process's answers, one line at a time. While it waits for its
// user the process is alive, which is progress for the watchdog of a fatal
// signal.
class AnswerLines {
 public:
  explicit AnswerLines(int fd) : fd_(fd) {}
  ~AnswerLines() { Pipe::closeEnd(fd_); }

  // False at the end of the answers.
  bool next(std::string &line) {
    // A buffered complete line is returned first, without a trailing CR. Otherwise it polls up to
    // a second at a time, noting progress after each poll, and appends what it reads. End of file
    // or a read error ends the answers, and a last line without a newline is dropped.
    for (;;) {
      const auto end = pending_.find('\n');
      if (end != std::string::npos) {
        line = pending_.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pending_.erase(0, end + 1);
        return true;
      }
      pollfd waiting{fd_, POLLIN, 0};
      const int ready = ::poll(&waiting, 1, 1000);
      noteProgress();
      // Interrupted polls and timeouts simply poll again.
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) continue;
      char chunk[4096];
      const ssize_t got = ready < 0 ? -1 : ::read(fd_, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      pending_.append(chunk, std::size_t(got));
    }
  }

 private:
  int fd_;
  std::string pending_;
};

}  // namespace

std::string dialogProcessPath() {
  const std::string folder = programFolder();
  // Empty when the program folder is unknown; otherwise the name is appended to the folder as it
  // stands.
  return folder.empty() ? std::string() : folder + kDialogProcessName;
}

DialogOutcome runInDialogProcess(const WireRequest &request, const CustomButtonHandler &customButton) {
  const std::string path = dialogProcessPath();
  if (path.empty() || ::access(path.c_str(), X_OK) != 0)
    throw DialogProcessFailed("the dialog process " + (path.empty() ? kDialogProcessName : path) +
                              " is missing or not executable");
  Pipe toChild, fromChild;
  // Checking the read ends covers both pipes, since a failed pipe2 leaves both ends at -1.
  if (toChild.read < 0 || fromChild.read < 0) throw DialogProcessFailed("no pipe for the dialog process " + path);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child the pipe ends become standard input and output. The originals are close-on-exec,
  // so only these duplicates survive exec.
  posix_spawn_file_actions_adddup2(&actions, toChild.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild.write, STDOUT_FILENO);
  char *arguments[] = {const_cast<char *>(path.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, path.c_str(), &actions, nullptr, arguments,
                                    startableEnvironment(request.request.options).data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's ends at once, so the child's exit shows up here as end of file.
  Pipe::closeEnd(toChild.read);
  Pipe::closeEnd(fromChild.write);
  if (spawned != 0)
    throw DialogProcessFailed("the dialog process " + path + " cannot be started: " + std::strerror(spawned));

  const QByteArray frame = frameRequest(encodeRequest(request));
  // If the request cannot be written, the loop is skipped and the call ends with the "ended
  // without answering" error.
  bool sent = writeAll(toChild.write, frame.constData(), std::size_t(frame.size()));

  std::optional<DialogOutcome> outcome;
  bool notShown = false, damaged = false;
  // The read end is handed over, so only AnswerLines closes it.
  AnswerLines lines(std::exchange(fromChild.read, -1));
  std::string text;
  // Any line other than CUSTOM or DONE ends the exchange. Only NOTSHOWN counts as not shown;
  // anything else falls through to the "without answering" error.
  while (sent && lines.next(text)) {
    if (text == "CUSTOM") {
      const char *answer = customButton && customButton() ? "1\n" : "0\n";
      // Exactly two bytes are written: the digit and the newline.
      sent = writeAll(toChild.write, answer, 2);
    } else if (text.rfind("DONE ", 0) == 0) {
      try {
        outcome = decodeOutcome(QByteArray::fromBase64(QByteArray::fromStdString(text.substr(5))));
      } catch (const std::runtime_error &) {
        damaged = true;
      }
      break;
    } else {
      notShown = text == "NOTSHOWN";
      break;
    }
  }
  // Closing the child's input before waitpid lets a child still reading standard input see end of
  // file instead of blocking the wait.
  Pipe::closeEnd(toChild.write);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Errors are thrown only after the child has been reaped.
  if (notShown) throw DialogNotShown();
  if (damaged) throw DialogProcessFailed("the dialog process " + path + " answered with damaged data");
  if (!outcome) throw DialogProcessFailed("the dialog process " + path + " ended without answering");
  return *outcome;
}

}  // namespace crashnote::dialogs
