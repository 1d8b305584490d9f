#include "tests/crashreport/support/library_without_debug_data.h"

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace crashnote::test {

namespace {

// Blanks the build identifier and the debug link, by which debug data is
// found; the loader needs neither.
bool forgetDebugData(std::vector<char> &image) {
  Elf64_Ehdr header;
  if (image.size() < sizeof header) return false;
  std::memcpy(&header, image.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return false;
  auto section = [&](std::size_t index) {
    Elf64_Shdr s{};
    const std::size_t at = header.e_shoff + index * header.e_shentsize;
    if (at + sizeof s <= image.size()) std::memcpy(&s, image.data() + at, sizeof s);
    return s;
  };
  const Elf64_Shdr names = section(header.e_shstrndx);
  int blanked = 0;
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr s = section(i);
    if (names.sh_offset + s.sh_name >= image.size() || s.sh_offset + s.sh_size > image.size()) continue;
    const std::string name = image.data() + names.sh_offset + s.sh_name;
    // The note's descriptor follows its 16-byte header with the name "GNU".
    if (name == ".note.gnu.build-id" && s.sh_size > 16)
      std::memset(image.data() + s.sh_offset + 16, 0, s.sh_size - 16);
    else if (name == ".gnu_debuglink")
      std::memset(image.data() + s.sh_offset, 0, s.sh_size);
    else
      continue;
    ++blanked;
  }
  return blanked > 0;
}

}  // namespace

LibraryWithoutDebugData::LibraryWithoutDebugData(const void *routine) {
  Dl_info info{};
  if (!::dladdr(routine, &info) || !info.dli_fname) return;
  const std::filesystem::path original = info.dli_fname;
  std::ifstream in(original, std::ios::binary);
  std::vector<char> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (image.empty() || !forgetDebugData(image)) return;
  folder_ = std::filesystem::temp_directory_path() / ("crashnote_bare_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder_);
  std::ofstream out(folder_ / original.filename(), std::ios::binary);
  out.write(image.data(), std::streamsize(image.size()));
  made_ = static_cast<bool>(out);
}

LibraryWithoutDebugData::~LibraryWithoutDebugData() {
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

std::string LibraryWithoutDebugData::folder() const { return made_ ? folder_.string() : std::string(); }

}  // namespace crashnote::test
