#include "src/crashreport/modules/module_options_ex.h"

#include "src/crashreport/config/byte_stream.h"
#include "src/crashreport/config/options_codec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crashnote {

namespace {

// Far beyond any options record: a larger claim is no area of ours.
constexpr std::uint32_t kLargestArea = 16u << 20;

// Whether an area of areaLength bytes whose header claims claimedSize may be
// read: the claim covers the header, stays within the area and is of a size
// that options can have. Compared as they are, so that nothing can wrap.
bool publishedAreaFits(std::uint32_t claimedSize, std::uint64_t areaLength) {
  return claimedSize >= kAreaHeaderSize && claimedSize <= kLargestArea && claimedSize <= areaLength;
}

// Exactly size bytes from offset on; false when the area ends before.
bool readFully(int fd, std::uint8_t *into, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, into, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

std::string shmPath(std::uint64_t loadAddress) {
  return "/" + TCrashNoteModuleOptionsEx::areaName(static_cast<std::uint64_t>(::getpid()), loadAddress);
}

}  // namespace

TCrashNoteModuleOptionsEx::TCrashNoteModuleOptionsEx(std::uint64_t moduleLoadAddress)
    : loadAddress_(moduleLoadAddress) {}

TCrashNoteModuleOptionsEx::~TCrashNoteModuleOptionsEx() {
  if (published_) ::shm_unlink(shmPath(loadAddress_).c_str());
}

std::string TCrashNoteModuleOptionsEx::areaName(std::uint64_t processId, std::uint64_t moduleLoadAddress) {
  char name[64];
  std::snprintf(name, sizeof name, "%08llX%016llXMODULE", static_cast<unsigned long long>(processId),
                static_cast<unsigned long long>(moduleLoadAddress));
  return name;
}

void TCrashNoteModuleOptionsEx::changed() {
  TCrashNoteModuleOptions::changed();
  // Layout: 32-bit area size, 1 byte "options follow", the options record.
  auto record = encodeOptions(values());
  ByteWriter w;
  w.u32(static_cast<std::uint32_t>(kAreaHeaderSize + record.size()));
  w.u8(1);
  w.raw(record);
  int fd = ::shm_open(shmPath(loadAddress_).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  auto &bytes = w.bytes();
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()))
    published_ = true;
  ::close(fd);
}

std::optional<OptionValues> TCrashNoteModuleOptionsEx::readPublished(std::uint64_t moduleLoadAddress) {
  // Not blocking: anything of that name that is no plain area (a pipe) must
  // not hold up the reporter.
  int fd = ::shm_open(shmPath(moduleLoadAddress).c_str(), O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) return std::nullopt;
  std::optional<OptionValues> result;
  struct stat st {};
  std::uint8_t header[kAreaHeaderSize];
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readFully(fd, header, sizeof header, 0)) {
    ByteReader r(header);
    const std::uint32_t size = r.u32();
    const bool optionsFollow = r.u8() == 1;
    if (optionsFollow && publishedAreaFits(size, static_cast<std::uint64_t>(st.st_size))) {
      std::vector<std::uint8_t> record(size - kAreaHeaderSize);
      if (readFully(fd, record.data(), record.size(), kAreaHeaderSize)) {
        try {
          result = decodeOptions(record);
        } catch (const std::exception &) {
          result.reset();
        }
      }
    }
  }
  ::close(fd);
  return result;
}

}  // namespace crashnote
