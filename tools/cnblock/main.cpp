// cnblock: writes the crash reporter's configuration block into a linked
// program, with its options from an options file and its debug data taken
// from the program's DWARF.
//
//   cnblock --options FILE [--form section|trailer] [--password TEXT]
//           [--leak-flags N] [--no-debug-data] [--objcopy PATH] PROGRAM

#include "src/crashreport/config/config_block.h"
#include "src/crashreport/config/options_text.h"
#include "tools/cnblock/block_attach.h"
#include "tools/cnblock/dwarf_debug_data.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Exit code 2 marks a bad command line; 1 is kept for failures while building or attaching the
// block.
int usage() {
  std::cerr << "usage: cnblock --options FILE [--form section|trailer] [--password TEXT]\n"
               "               [--leak-flags N] [--no-debug-data] [--objcopy PATH] PROGRAM\n";
  return 2;
}

// Days since 1899-12-30 in UTC, the block's date unit.
double nowAsBlockDate() {
  using namespace std::chrono;
  // Unix day 0 falls 25569 days after 1899-12-30, so e.g. 1.5 days since the Unix epoch becomes
  // 25570.5; the fraction carries the time of day.
  double unixDays = duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
  return unixDays + 25569.0;
}

}  // namespace

int main(int argc, char **argv) {
  std::string optionsFile, form = "section", password, objcopy = "objcopy", program;
  int leakFlags = 0;
  bool debugData = true;
  // Each option takes the argument after it, and an option given last gets an empty value. The
  // first argument not starting with -- is the program; a second one, or an unknown option, is a
  // usage error.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--options")
      optionsFile = next();
    else if (arg == "--form")
      form = next();
    else if (arg == "--password")
      password = next();
    else if (arg == "--leak-flags")
      leakFlags = std::stoi(next());
    else if (arg == "--no-debug-data")
      debugData = false;
    else if (arg == "--objcopy")
      objcopy = next();
    else if (!arg.starts_with("--") && program.empty())
      program = arg;
    else
      return usage();
  }
  if (optionsFile.empty() || program.empty() || (form != "section" && form != "trailer")) return usage();

  try {
    std::ifstream in(optionsFile);
    if (!in) throw std::runtime_error("cannot read " + optionsFile);
    std::stringstream text;
    text << in.rdbuf();

    crashnote::ConfigBlock block;
    block.options = crashnote::parseOptionsText(text.str());
    block.compilationDate = nowAsBlockDate();
    // Only the low 8 bits are kept: e.g. 257 becomes 1.
    block.leakFlags = static_cast<std::uint8_t>(leakFlags);
    // Debug data is read from the program file before the block is written into that same file.
    if (debugData) block.debugData = cnblock::extractDebugData(program).encode();

    // Only the section form takes the password; the trailer is written without it.
    if (form == "section")
      cnblock::attachAsSection(program, crashnote::writeSectionBlock(block, password), objcopy);
    else
      cnblock::attachAsTrailer(program, crashnote::writeTrailerBlock(block));
  } catch (const crashnote::OptionsTextError &e) {
    // Errors in the options text are shown after the options file's name.
    std::cerr << "cnblock: " << optionsFile << ": " << e.what() << "\n";
    return 1;
  } catch (const std::exception &e) {
    std::cerr << "cnblock: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
