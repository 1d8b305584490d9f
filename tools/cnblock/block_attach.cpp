/*
 * Writes a configuration block into a program file in one of two ways. attachAsSection puts the
 * block in a side file and has objcopy replace the named ELF section with it. attachAsTrailer
 * rewrites the file with any earlier trailer cut off and the new one appended. The helpers read
 * and write whole files and run a child program, and each throws std::runtime_error when it fails.
 */
#include "tools/cnblock/block_attach.h"

#include "src/crashreport/config/config_block.h"
#include "src/crashreport/config/elf_section.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace cnblock {

namespace {

std::vector<std::uint8_t> readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Runs args[0], searched on PATH, with the current environment and waits for it; anything but a
// normal exit with status 0 throws.
void run(std::vector<std::string> args) {
  std::vector<char *> argv;
  for (auto &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " failed");
}

// Size of the file without a trailer block written by an earlier run.
std::size_t sizeWithoutTrailer(const std::vector<std::uint8_t> &file) {
  auto result = crashnote::readTrailerBlock(file);
  if (result.status != crashnote::BlockStatus::Ok) return file.size();
  std::size_t n = file.size();
  // The trailer's last 8 bytes start with the little-endian 32-bit size of the block before them:
  // e.g. a 1000-byte file whose size field is 92 keeps 1000 - 8 - 92 = 900 bytes.
  std::uint32_t size = std::uint32_t(file[n - 8]) | std::uint32_t(file[n - 7]) << 8 | std::uint32_t(file[n - 6]) << 16 |
                       std::uint32_t(file[n - 5]) << 24;
  return n - 8 - size;
}

}  // namespace

void attachAsSection(const std::string &programFile, const std::vector<std::uint8_t> &block,
                     const std::string &objcopy) {
  std::string blockFile = programFile + ".cndata";
  writeFile(blockFile, block);
  std::vector<std::string> args{objcopy};
  // An existing section is removed first, so a second run replaces the earlier block.
  if (crashnote::findElfSection(readFile(programFile), crashnote::kBlockSectionName))
    args.push_back(std::string("--remove-section=") + crashnote::kBlockSectionName);
  args.push_back(std::string("--add-section=") + crashnote::kBlockSectionName + "=" + blockFile);
  args.push_back(std::string("--set-section-flags=") + crashnote::kBlockSectionName + "=readonly");
  args.push_back(programFile);
  try {
    run(args);
  } catch (...) {
    std::filesystem::remove(blockFile);
    throw;
  }
  std::filesystem::remove(blockFile);
}

void attachAsTrailer(const std::string &programFile, const std::vector<std::uint8_t> &trailer) {
  auto file = readFile(programFile);
  file.resize(sizeWithoutTrailer(file));
  file.insert(file.end(), trailer.begin(), trailer.end());
  // The mode is read before the rewrite and set again after it, so the program file keeps the
  // permissions it had.
  auto permissions = std::filesystem::status(programFile).permissions();
  writeFile(programFile, file);
  std::filesystem::permissions(programFile, permissions);
}

}  // namespace cnblock
