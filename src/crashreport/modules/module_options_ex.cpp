#include "src/crashreport/modules/module_options_ex.h"

#include "src/crashreport/config/byte_stream.h"
#include "src/crashreport/config/option_secrets.h"
#include "src/crashreport/config/options_codec.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace crashnote {

namespace {

// Far beyond any options record: a larger claim is no area of ours.
constexpr std::uint32_t kLargestArea = 16u << 20;

// The names of the published areas, kept where a signal handler can reach
// them without allocating; each with the process that made it, so that a
// forked child never removes its parent's.
struct PublishedSlot {
  std::atomic<pid_t> owner{0};
  char name[64]{};
};
constexpr int kSlotCount = 8;
PublishedSlot publishedSlots[kSlotCount];

int takeSlot(const std::string &name) {
  for (int i = 0; i < kSlotCount; ++i) {
    pid_t free = 0;
    PublishedSlot &slot = publishedSlots[i];
    if (!slot.owner.compare_exchange_strong(free, -1)) continue;
    std::snprintf(slot.name, sizeof slot.name, "%s", name.c_str());
    slot.owner.store(::getpid());
    return i;
  }
  return -1;
}

void releaseSlot(int slot) {
  if (slot >= 0) publishedSlots[slot].owner.store(0);
}

// Whether an area of areaLength bytes whose header claims claimedSize may be
// read: the claim covers the header, stays within the area and is of a size
// that options can have. Compared as they are, so that nothing can wrap.
bool publishedAreaFits(std::uint32_t claimedSize, std::uint64_t areaLength) {
  return claimedSize >= kAreaHeaderSize && claimedSize <= kLargestArea && claimedSize <= areaLength;
}

// The size an area's header claims when options follow it.
std::optional<std::uint32_t> claimedSize(std::span<const std::uint8_t> area) {
  if (area.size() < kAreaHeaderSize) return std::nullopt;
  ByteReader r(area.first(kAreaHeaderSize));
  const std::uint32_t size = r.u32();
  if (r.u8() != 1) return std::nullopt;
  return size;
}

// Exactly size bytes at offset, by pread or pwrite; false when the area
// ends before or the call fails.
template <typename Buffer, typename Call>
bool transferFully(int fd, Buffer *bytes, std::size_t size, off_t offset, Call call) {
  while (size > 0) {
    const ssize_t n = call(fd, bytes, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

bool readFully(int fd, std::uint8_t *into, std::size_t size, off_t offset) {
  return transferFully(fd, into, size, offset, ::pread);
}

bool writeFully(int fd, const std::uint8_t *from, std::size_t size) {
  return transferFully(fd, from, size, 0, ::pwrite);
}

std::string shmPath(std::uint64_t loadAddress) {
  return "/" + TCrashNoteModuleOptionsEx::areaName(static_cast<std::uint64_t>(::getpid()), loadAddress);
}

// A plain area of this user that nobody else may change.
bool isOwnArea(const struct stat &info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Creates the area new. What already lies under the name is removed first
// only when it is this user's (left by an ended process that had this
// process's number); anybody else's makes the module publish nothing.
int createArea(const std::string &name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::fchmod(fd, 0600);
      return fd;
    }
    if (errno != EEXIST) return -1;
    const int existing = ::shm_open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    struct stat info {};
    const bool own = existing >= 0 && ::fstat(existing, &info) == 0 && info.st_uid == ::geteuid();
    if (existing >= 0) ::close(existing);
    if (!own || ::shm_unlink(name.c_str()) != 0) return -1;
  }
  return -1;
}

}  // namespace

TCrashNoteModuleOptionsEx::TCrashNoteModuleOptionsEx(std::uint64_t moduleLoadAddress)
    : loadAddress_(moduleLoadAddress) {}

TCrashNoteModuleOptionsEx::~TCrashNoteModuleOptionsEx() {
  if (area_ < 0) return;
  ::close(area_);
  if (publishedSlots[slot_].owner.load() == ::getpid()) ::shm_unlink(publishedSlots[slot_].name);
  releaseSlot(slot_);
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
  auto record = encodeOptions(withoutSecrets(values()));
  ByteWriter w;
  w.u32(static_cast<std::uint32_t>(kAreaHeaderSize + record.size()));
  w.u8(1);
  w.raw(record);
  if (area_ < 0) {
    const std::string name = shmPath(loadAddress_);
    slot_ = takeSlot(name);
    if (slot_ < 0) return;
    area_ = createArea(name);
    if (area_ < 0) {
      releaseSlot(slot_);
      return;
    }
  }
  const auto &bytes = w.bytes();
  if (::ftruncate(area_, static_cast<off_t>(bytes.size())) != 0) return;
  writeFully(area_, bytes.data(), bytes.size());
}

std::optional<OptionValues> TCrashNoteModuleOptionsEx::optionsInArea(std::span<const std::uint8_t> area) {
  const std::optional<std::uint32_t> size = claimedSize(area);
  if (!size || !publishedAreaFits(*size, area.size())) return std::nullopt;
  try {
    return decodeOptions(area.subspan(kAreaHeaderSize, *size - kAreaHeaderSize));
  } catch (const std::exception &) {
    return std::nullopt;
  }
}

std::optional<OptionValues> TCrashNoteModuleOptionsEx::readPublished(std::uint64_t moduleLoadAddress) {
  // Not blocking: anything of that name that is no plain area (a pipe) must
  // not hold up the reporter.
  const int fd = ::shm_open(shmPath(moduleLoadAddress).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  std::optional<OptionValues> result;
  struct stat info {};
  std::uint8_t header[kAreaHeaderSize];
  // Only as much as the header claims: the area may be larger.
  if (::fstat(fd, &info) == 0 && isOwnArea(info) && readFully(fd, header, sizeof header, 0)) {
    const std::optional<std::uint32_t> size = claimedSize(header);
    if (size && publishedAreaFits(*size, static_cast<std::uint64_t>(info.st_size))) {
      std::vector<std::uint8_t> area(*size);
      if (readFully(fd, area.data(), area.size(), 0)) result = optionsInArea(area);
    }
  }
  ::close(fd);
  return result;
}

void TCrashNoteModuleOptionsEx::removePublishedAreas() {
  const pid_t self = ::getpid();
  for (PublishedSlot &slot : publishedSlots)
    if (slot.owner.load() == self) ::shm_unlink(slot.name);
}

}  // namespace crashnote
