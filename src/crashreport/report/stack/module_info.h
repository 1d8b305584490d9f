#pragma once

#include <cstdint>
#include <QDateTime>
#include <QString>

namespace crashnote::report {

// A file mapped into the process: the program or one of its libraries.
struct ModuleInfo {
  std::uint64_t base = 0;  // lowest address of its mapping
  std::uint64_t end = 0;   // one past its highest mapped address
  QString path;
  QString description;
  QString version;
  std::uint64_t size = 0;  // file size in bytes
  QDateTime modified;
};

}  // namespace crashnote::report
