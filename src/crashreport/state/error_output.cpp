/*
 * Writes text to standard error with raw write calls, looping until every byte is out.
 */
#include "src/crashreport/state/error_output.h"

#include <cerrno>
#include <unistd.h>

namespace crashnote {

void writeErrorText(const char *text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDERR_FILENO, text, size);
    // A write cut short by a signal is retried; any other failure, or a write of zero bytes, drops
    // the rest of the text silently.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    size -= std::size_t(written);
  }
}

void writeErrorLine(const std::string &line) {
  const std::string text = line + '\n';
  writeErrorText(text.data(), text.size());
}

}  // namespace crashnote
