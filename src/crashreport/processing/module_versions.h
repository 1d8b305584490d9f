#pragma once

// The versions a report names: item 1.3, item 2.4, the version variables
// and the log's version check all read them here.

#include <QString>

namespace crashnote {

// The program file's version note, else the application's version.
QString reportedProgramVersion();
// The module file's version note, else the program's version for the program
// and the version in a library's file name.
QString reportedModuleVersion(const QString &modulePath);

}  // namespace crashnote
