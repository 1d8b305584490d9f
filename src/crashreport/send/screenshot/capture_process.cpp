/*
 * Starts the capture process with the encoded request as its argument and its standard output on a
 * pipe, then reads the picture from that pipe. PictureReader collects the eight-byte width and
 * height, checks them, then fills the pixels. The loop waits at most a second at a time until the
 * picture is whole, the pipe ends or the deadline passes. A child that did not deliver a whole
 * picture is killed, and the child is waited for before returning.
 */
#include "src/crashreport/send/screenshot/capture_process.h"

#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/send/screenshot/capture_wire.h"
#include "src/crashreport/state/error_output.h"
#include "src/crashreport/state/fatal_progress.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crashnote::send {

namespace {

class PictureReader {
 public:
  // False once the picture is whole or the answer cannot be one.
  bool wantsMore() const { return !failed_ && (!headerRead() || received_ < totalBytes()); }
  bool complete() const { return !failed_ && headerRead() && received_ == totalBytes(); }

  // Reads what the pipe has; false at its end.
  bool readFrom(int fd) {
    if (!headerRead()) return readHeader(fd);
    // The pixels grow with what arrives, never ahead of it to what the
    // header claims.
    const std::size_t have = image_.pixels.size() * 4;
    // Example: for 1920 by 1080, the buffer starts at 65536 bytes and doubles as reads arrive,
    // capped at the 8294400 bytes the header gives.
    if (received_ + kChunk > have)
      image_.pixels.resize(std::min(totalBytes(), std::max(have * 2, received_ + kChunk)) / 4);
    const ssize_t got = ::read(fd, reinterpret_cast<char *>(image_.pixels.data()) + received_,
                               std::min(kChunk, totalBytes() - received_));
    if (got > 0) received_ += std::size_t(got);
    // Interrupted reads count as still open; zero bytes means the child closed its end.
    return got > 0 || (got < 0 && errno == EINTR);
  }

  RgbImage take() { return complete() ? std::move(image_) : RgbImage{}; }

 private:
  static constexpr std::size_t kChunk = 1 << 16;

  bool headerRead() const { return headerBytes_ == sizeof header_; }
  std::size_t totalBytes() const { return std::size_t(header_[0]) * header_[1] * 4; }

  bool readHeader(int fd) {
    const ssize_t got = ::read(fd, reinterpret_cast<char *>(header_) + headerBytes_, sizeof header_ - headerBytes_);
    if (got > 0) headerBytes_ += std::size_t(got);
    if (headerRead()) {
      // Each side may be at most kMaxCaptureSide. A 0 by 0 header is accepted as the null picture,
      // but a single zero side is not. With 0 by 0, totalBytes is zero, so the reader is complete
      // at once.
      failed_ = header_[0] > kMaxCaptureSide || header_[1] > kMaxCaptureSide || (header_[0] == 0) != (header_[1] == 0);
      image_.width = int(header_[0]);
      image_.height = int(header_[1]);
    }
    return got > 0 || (got < 0 && errno == EINTR);
  }

  std::uint32_t header_[2] = {};
  std::size_t headerBytes_ = 0;
  std::size_t received_ = 0;
  bool failed_ = false;
  RgbImage image_;
};

void closeEnd(int &fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

std::string captureProcessPath() {
  const std::string folder = programFolder();
  return folder.empty() ? std::string() : folder + kCaptureProcessName;
}

bool captureProcessPresent() {
  const std::string path = captureProcessPath();
  return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

RgbImage captureInCaptureProcess(const CaptureRequest &request, char *const environment[]) {
  const char *display = std::getenv("DISPLAY");
  if (!display || !*display) return {};
  const std::string path = captureProcessPath();
  if (!captureProcessPresent()) {
    writeErrorLine("CrashNote: no screenshot: the capture process " + (path.empty() ? kCaptureProcessName : path) +
                   " is missing or not executable.");
    return {};
  }
  int ends[2];
  // Both ends close on exec, so the child keeps only the duplicated standard output.
  if (::pipe2(ends, O_CLOEXEC) != 0) return {};
  int fromChild = ends[0], childOut = ends[1];

  const std::string encoded = encodeCaptureRequest(request).toBase64().toStdString();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childOut, STDOUT_FILENO);
  char *arguments[] = {const_cast<char *>(path.c_str()), const_cast<char *>(encoded.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environment);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must be closed, or the pipe would never reach its end when
  // the child exits.
  closeEnd(childOut);
  if (spawned != 0) {
    closeEnd(fromChild);
    return {};
  }

  PictureReader reader;
  const auto deadline = std::chrono::steady_clock::now() + kCaptureProcessTime;
  bool open = true;
  while (open && reader.wantsMore() && std::chrono::steady_clock::now() < deadline) {
    pollfd waiting{fromChild, POLLIN, 0};
    // A one-second timeout lets the deadline check and noteProgress run even while the child is
    // silent.
    const int ready = ::poll(&waiting, 1, 1000);
    noteProgress();
    if (ready > 0)
      open = reader.readFrom(fromChild);
    else if (ready < 0 && errno != EINTR)
      open = false;
  }
  closeEnd(fromChild);
  // Killing before waitpid keeps a hung child from blocking the wait.
  if (!reader.complete()) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return reader.take();
}

}  // namespace crashnote::send
