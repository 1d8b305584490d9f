// Fuzz target: any bytes as the shared memory area of a module's options.
#include "src/crashreport/config/byte_stream.h"
#include "src/crashreport/config/options_codec.h"
#include "src/crashreport/modules/module_options_ex.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace crashnote;

namespace {

constexpr std::uint64_t kLoadAddress = 0x7f00f0220000;

// The bytes as the area of this process that a module would find.
void publish(const std::uint8_t *data, std::size_t size) {
  const std::string name = "/" + TCrashNoteModuleOptionsEx::areaName(std::uint64_t(::getpid()), kLoadAddress);
  const int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  if (size > 0 && ::write(fd, data, size) != ssize_t(size)) std::abort();
  ::close(fd);
}

void unpublish() {
  ::shm_unlink(("/" + TCrashNoteModuleOptionsEx::areaName(std::uint64_t(::getpid()), kLoadAddress)).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto inArea = TCrashNoteModuleOptionsEx::optionsInArea(std::span(data, size));
  // The reader of the real area sees what the bytes hold.
  publish(data, size);
  const auto read = TCrashNoteModuleOptionsEx::readPublished(kLoadAddress);
  unpublish();
  if (read != inArea) std::abort();
  if (!inArea) return 0;
  // What was accepted is published again the same.
  const auto record = encodeOptions(*inArea);
  ByteWriter w;
  w.u32(std::uint32_t(kAreaHeaderSize + record.size()));
  w.u8(1);
  w.raw(record);
  if (TCrashNoteModuleOptionsEx::optionsInArea(w.bytes()) != inArea) std::abort();
  return 0;
}
