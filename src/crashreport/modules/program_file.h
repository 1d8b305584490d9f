#pragma once

// Facts about the running program file and its start.

#include "src/crashreport/report/modules/module_map.h"

#include <string>
#include <vector>

namespace crashnote {

using report::programPath;               // full path of /proc/self/exe
std::string programFileName();           // without folder
std::string programFolder();             // with a final '/'
std::vector<std::string> commandLine();  // program and its arguments as started
std::string fileNameOf(const std::string &path);
// The program file's version note (config/version_note.h); empty without one.
std::string programVersion();

}  // namespace crashnote
