// Fuzz target: any datagram as the answer to the mail-exchanger query. The
// parser must stay inside it and end, whatever its pointers and lengths say.
#include "src/crashreport/send/smtp/mx_answer.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string exchange = crashnote::send::smtp::exchangeFromAnswer(std::span(data, size));
  // Pointers lead backwards only, so a name reads each byte of the datagram
  // at most once per label start before it.
  if (exchange.size() > size * size + 1) std::abort();
  return 0;
}
