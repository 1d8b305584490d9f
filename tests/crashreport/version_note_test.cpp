// The version note read from a real module file: as the build wrote it, and
// with its fields damaged one at a time.

#include "src/crashreport/config/version_note.h"

#include "src/crashreport/config/elf_section.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace crashnote {
namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> fileBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct NoteCase {
  const char *name;
  // damage gets the note's start and a copy of its header, which the test writes back afterwards,
  // so a case may change either.
  std::function<void(std::uint8_t *note, Elf64_Nhdr &header)> damage;
  std::string expected;
};

TEST(VersionNote, ReadFromTheProgramFileAndRefusedWhenDamaged) {
  const std::string version = CRASHNOTE_TESTPROG_VERSION;
  const NoteCase cases[] = {
      {"as written", [](std::uint8_t *, Elf64_Nhdr &) {}, version},
      {"no version given",
       [](std::uint8_t *note, Elf64_Nhdr &h) {
         std::memset(note + sizeof h + 12, 0, h.n_descsz);
         std::memcpy(note + sizeof h + 12, "0.0.0.0", 7);
       },
       ""},
      {"another owner", [](std::uint8_t *note, Elf64_Nhdr &h) { note[sizeof h] = 'X'; }, ""},
      {"another type", [](std::uint8_t *, Elf64_Nhdr &h) { h.n_type = 2; }, ""},
      {"description past the section", [](std::uint8_t *, Elf64_Nhdr &h) { h.n_descsz = 0x7fffffff; }, ""},
      {"name past the section", [](std::uint8_t *, Elf64_Nhdr &h) { h.n_namesz = 0xfffffff0; }, ""},
  };
  const std::vector<std::uint8_t> original = fileBytes(CRASHNOTE_TESTPROG);
  auto section = findElfSection(original, kVersionNoteSection);
  ASSERT_TRUE(section.has_value());
  // Offset of the note in the file, taken from the section view into original, so each copy is
  // damaged at the same place.
  const std::size_t at = section->data() - original.data();
  for (const NoteCase &c : cases) {
    // Each case damages a fresh copy, so damages never add up.
    std::vector<std::uint8_t> image = original;
    Elf64_Nhdr header;
    std::memcpy(&header, image.data() + at, sizeof header);
    c.damage(image.data() + at, header);
    std::memcpy(image.data() + at, &header, sizeof header);
    EXPECT_EQ(versionFromNote(image), c.expected) << c.name;
  }
  EXPECT_EQ(moduleFileVersion(CRASHNOTE_TESTPROG), version);
  // This test's own file carries no note.
  EXPECT_EQ(moduleFileVersion("/proc/self/exe"), "");
  // A module file that cannot be opened also gives an empty version.
  EXPECT_EQ(moduleFileVersion("/nonexistent/module.so"), "");
}

}  // namespace
}  // namespace crashnote
