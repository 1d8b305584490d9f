/*
 * Supplies the running program's file name, folder, version and the process's command line, each
 * derived from programPath or from /proc.
 */
#include "src/crashreport/modules/program_file.h"

#include "src/crashreport/config/version_note.h"

#include <fstream>
#include <iterator>

namespace crashnote {

std::string fileNameOf(const std::string &path) {
  auto slash = path.rfind('/');
  // "/usr/bin/app" gives "app"; a path without a slash is returned whole.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string programFileName() { return fileNameOf(programPath()); }

std::string programVersion() {
  // The program file does not change while it runs; a report asks several times.
  static const std::string version = moduleFileVersion(programPath());
  return version;
}

std::string programFolder() {
  std::string path = programPath();
  // rfind gives npos when there is no slash, and npos + 1 wraps to 0, so the result is empty;
  // "/usr/bin/app" gives "/usr/bin/".
  return path.substr(0, path.rfind('/') + 1);
}

std::vector<std::string> commandLine() {
  // The arguments are separated by NUL bytes: "a\0\0b\0" gives "a", "" and "b", empty arguments
  // kept.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> args;
  std::string current;
  for (char c : all) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // A last argument without a closing NUL is still added.
  if (!current.empty()) args.push_back(current);
  return args;
}

}  // namespace crashnote
