#include "src/crashreport/dialogs/dialog_process.h"

#include "src/crashreport/dialogs/dialog_session.h"
#include "src/crashreport/modules/program_file.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <QtEndian>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace crashnote::dialogs {

namespace {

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
  if (!complete) {
    const timespec none{0, 0};
    ::sigtimedwait(&pipeSignal, nullptr, &none);
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return complete;
}

}  // namespace

std::string dialogProcessPath() {
  const std::string folder = programFolder();
  return folder.empty() ? std::string() : folder + kDialogProcessName;
}

DialogOutcome runInDialogProcess(const WireRequest &request, const CustomButtonHandler &customButton) {
  const std::string path = dialogProcessPath();
  if (path.empty() || ::access(path.c_str(), X_OK) != 0)
    throw DialogProcessFailed("the dialog process " + (path.empty() ? kDialogProcessName : path) +
                              " is missing or not executable");
  Pipe toChild, fromChild;
  if (toChild.read < 0 || fromChild.read < 0) throw DialogProcessFailed("no pipe for the dialog process " + path);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild.write, STDOUT_FILENO);
  char *arguments[] = {const_cast<char *>(path.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  Pipe::closeEnd(toChild.read);
  Pipe::closeEnd(fromChild.write);
  if (spawned != 0)
    throw DialogProcessFailed("the dialog process " + path + " cannot be started: " + std::strerror(spawned));

  const QByteArray bytes = encodeRequest(request);
  char size[4];
  qToBigEndian<quint32>(quint32(bytes.size()), size);
  bool sent = writeAll(toChild.write, size, 4) && writeAll(toChild.write, bytes.constData(), std::size_t(bytes.size()));

  std::optional<DialogOutcome> outcome;
  bool notShown = false;
  std::unique_ptr<FILE, int (*)(FILE *)> lines(::fdopen(std::exchange(fromChild.read, -1), "r"), &std::fclose);
  char *line = nullptr;
  std::size_t capacity = 0;
  while (sent && lines && ::getline(&line, &capacity, lines.get()) > 0) {
    const std::string text = std::string(line).substr(0, std::strcspn(line, "\r\n"));
    if (text == "CUSTOM") {
      const char *answer = customButton && customButton() ? "1\n" : "0\n";
      sent = writeAll(toChild.write, answer, 2);
    } else if (text.rfind("DONE ", 0) == 0) {
      outcome = decodeOutcome(QByteArray::fromBase64(QByteArray::fromStdString(text.substr(5))));
      break;
    } else {
      notShown = text == "NOTSHOWN";
      break;
    }
  }
  std::free(line);
  Pipe::closeEnd(toChild.write);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (notShown) throw DialogNotShown();
  if (!outcome) throw DialogProcessFailed("the dialog process " + path + " ended without answering");
  return *outcome;
}

}  // namespace crashnote::dialogs
