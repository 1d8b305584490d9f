/*
 * Finds a module's configuration block in a file image, preferring the block section over the
 * trailer, and wraps the file read for callers that have only a path.
 */
#include "src/crashreport/config/program_block.h"

#include "src/crashreport/config/elf_section.h"
#include "src/crashreport/config/file_image.h"

namespace crashnote {

BlockReadResult readBlockFromImage(std::span<const std::uint8_t> image, const PasswordRequest &askPassword,
                                   DebugDataReading reading) {
  if (auto section = findElfSection(image, kBlockSectionName)) {
    auto result = readSectionBlock(*section, askPassword, reading);
    // Any status but NoBlock, failures included, is final. The trailer is tried only when the
    // section holds no block, and it is read without the password request.
    if (result.status != BlockStatus::NoBlock) return result;
  }
  return readTrailerBlock(image, reading);
}

BlockReadResult readModuleBlock(const std::string &moduleFile, const PasswordRequest &askPassword,
                                DebugDataReading reading) {
  BlockReadResult result;
  withFileImage(moduleFile,
                [&](std::span<const std::uint8_t> image) { result = readBlockFromImage(image, askPassword, reading); });
  return result;
}

}  // namespace crashnote
