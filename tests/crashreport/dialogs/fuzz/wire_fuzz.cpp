// Fuzz target: the dialog process's standard input, read and decoded as the
// process does (first byte even), and its answer, decoded as the reporter
// does (first byte odd). Damaged bytes may only be refused with
// std::runtime_error; whatever is taken encodes back to the same bytes.

#include "src/crashreport/dialogs/dialog_wire.h"
#include "src/crashreport/dialogs/request_frame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace crashnote::dialogs;

namespace {

void readRequest(QByteArray input) {
  std::FILE *in = input.isEmpty() ? nullptr : fmemopen(input.data(), std::size_t(input.size()), "r");
  QByteArray request;
  const bool whole = in && readRequestFrame(in, request);
  if (in) std::fclose(in);
  // A length word larger than the input must not make the reader reserve it.
  if (request.size() > input.size()) std::abort();
  if (!whole) return;
  const QByteArray again = encodeRequest(decodeRequest(request));
  if (encodeRequest(decodeRequest(again)) != again) std::abort();
}

void readOutcome(const QByteArray &input) {
  const QByteArray again = encodeOutcome(decodeOutcome(input));
  if (encodeOutcome(decodeOutcome(again)) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
  try {
    if (data[0] % 2 == 0)
      readRequest(input);
    else
      readOutcome(input);
  } catch (const std::runtime_error &) {
  }
  return 0;
}
