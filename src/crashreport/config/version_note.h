#pragma once

// A module's version on Linux: an ELF note that the build writes into the
// program or library (crashnote_module_version in CrashNoteVersion.cmake),
// read from the file without running the module's code.
//
// Section ".note.crashnote.version", one note: owner "CrashNote", type 1,
// description the version text "major.minor.release.build" ending in a zero.

#include <cstdint>
#include <span>
#include <string>

namespace crashnote {

inline constexpr const char *kVersionNoteSection = ".note.crashnote.version";
inline constexpr const char *kVersionNoteOwner = "CrashNote";
inline constexpr std::uint32_t kVersionNoteType = 1;

// The version the note holds; empty when the image has no such note, it is
// damaged, or it reads "0.0.0.0" (no version given).
std::string versionFromNote(std::span<const std::uint8_t> image);
std::string moduleFileVersion(const std::string &moduleFile);

}  // namespace crashnote
