/*
 * Reads the module version from an ELF note section by walking its note records until one has the
 * expected owner and type.
 */
#include "src/crashreport/config/version_note.h"

#include "src/crashreport/config/elf_section.h"
#include "src/crashreport/config/file_image.h"

#include <cstring>
#include <elf.h>

namespace crashnote {

namespace {

// Rounds up to a multiple of 4, the alignment of note names and descriptions; for example, 10
// becomes 12.
constexpr std::uint64_t padded(std::uint64_t size) { return (size + 3) & ~std::uint64_t(3); }

}  // namespace

std::string versionFromNote(std::span<const std::uint8_t> image) {
  auto section = findElfSection(image, kVersionNoteSection);
  if (!section) return {};
  const std::size_t ownerSize = std::strlen(kVersionNoteOwner) + 1;
  std::span<const std::uint8_t> rest = *section;
  while (rest.size() >= sizeof(Elf64_Nhdr)) {
    Elf64_Nhdr header;
    std::memcpy(&header, rest.data(), sizeof header);
    const std::uint64_t nameRoom = padded(header.n_namesz), descRoom = padded(header.n_descsz);
    // The loop condition guarantees a whole header, so the subtraction cannot wrap; a record
    // claiming more than is left ends the search with no version.
    if (nameRoom + descRoom > rest.size() - sizeof header) return {};
    const std::uint8_t *name = rest.data() + sizeof header;
    const char *desc = reinterpret_cast<const char *>(name + nameRoom);
    if (header.n_type == kVersionNoteType && header.n_namesz == ownerSize &&
        std::memcmp(name, kVersionNoteOwner, ownerSize) == 0) {
      // strnlen stops at the zero or at n_descsz, whichever comes first, so a description without
      // its zero still yields text.
      std::string version(desc, strnlen(desc, header.n_descsz));
      return version == "0.0.0.0" ? std::string() : version;
    }
    rest = rest.subspan(sizeof header + nameRoom + descRoom);
  }
  return {};
}

std::string moduleFileVersion(const std::string &moduleFile) {
  std::string version;
  withFileImage(moduleFile, [&](std::span<const std::uint8_t> image) { version = versionFromNote(image); });
  return version;
}

}  // namespace crashnote
