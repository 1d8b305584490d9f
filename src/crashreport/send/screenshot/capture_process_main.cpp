// The capture process: takes the screenshot for a program that cannot take
// it itself (it is reporting a fatal signal).
//
// Argument: the encoded request in base64. Standard output: the picture, as
// capture_wire.h describes.

#include "src/crashreport/send/screenshot/capture_wire.h"
#include "src/crashreport/send/screenshot/screen_capture.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

using namespace crashnote::send;

namespace {

bool writeAll(const void *data, std::size_t size) {
  const char *at = static_cast<const char *>(data);
  while (size > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, at, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    at += written;
    size -= std::size_t(written);
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 || std::strlen(argv[1]) > kMaxCaptureRequestBytes) return 2;
  const auto request = decodeCaptureRequest(QByteArray::fromBase64(QByteArray(argv[1])));
  if (!request) return 2;
  const RgbImage image = captureScreen(*request);
  const std::uint32_t header[2] = {std::uint32_t(image.isNull() ? 0 : image.width),
                                   std::uint32_t(image.isNull() ? 0 : image.height)};
  if (!writeAll(header, sizeof header)) return 1;
  if (!image.isNull() && !writeAll(image.pixels.data(), image.pixels.size() * sizeof(std::uint32_t))) return 1;
  return 0;
}
