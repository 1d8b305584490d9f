#pragma once

#include <cstdint>
#include <QString>

namespace crashnote::report {

// A running process of the computer.
struct ProcessInfo {
  std::int64_t id = 0;
  QString name;
  QString description;
  QString version;
  std::uint64_t memory = 0;  // resident set in bytes
  QString priority;          // "Low" .. "Real-Time"
  int threads = 0;
  QString folder;
};

}  // namespace crashnote::report
