#pragma once

// A copy of a loaded shared library, in a folder of its own, that leads no
// debugger to its separate debug data: what a machine without the debug
// packages runs. Start a program with LD_LIBRARY_PATH set to folder().

#include <filesystem>
#include <string>

namespace crashnote::test {

class LibraryWithoutDebugData {
 public:
  // The library that holds the routine.
  explicit LibraryWithoutDebugData(const void *routine);
  ~LibraryWithoutDebugData();
  LibraryWithoutDebugData(const LibraryWithoutDebugData &) = delete;
  LibraryWithoutDebugData &operator=(const LibraryWithoutDebugData &) = delete;

  // Empty when the copy could not be made.
  std::string folder() const;

 private:
  std::filesystem::path folder_;
  bool made_ = false;
};

}  // namespace crashnote::test
