/*
 * Maps a file read-only, passes the whole mapping to a callback, then unmaps it and closes the
 * descriptor.
 */
#include "src/crashreport/config/file_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crashnote {

bool withFileImage(const std::string &file, const std::function<void(std::span<const std::uint8_t>)> &use) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool used = false;
  // mmap refuses a zero length, so empty files are skipped; the span is unmapped once use returns
  // and must not be kept.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    auto size = static_cast<std::size_t>(st.st_size);
    void *map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      use({static_cast<const std::uint8_t *>(map), size});
      used = true;
      ::munmap(map, size);
    }
  }
  ::close(fd);
  return used;
}

}  // namespace crashnote
