#pragma once

// Real files in a fresh folder for the package's tests.

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <string>
#include <sys/stat.h>

namespace crashnote::send::test {

class PackageFolder {
 public:
  PackageFolder() { EXPECT_TRUE(dir_.isValid()); }

  std::string path(const std::string &name) const { return dir_.path().toStdString() + "/" + name; }

  // Writes a file and, when given, sets its last-write time.
  std::string write(const std::string &name, const std::string &content, std::time_t lastWrite = 0) const {
    const std::string file = path(name);
    std::ofstream(file, std::ios::binary) << content;
    if (lastWrite != 0) {
      const timespec times[2] = {{lastWrite, 0}, {lastWrite, 0}};
      EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
    return file;
  }

 private:
  QTemporaryDir dir_;
};

inline std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace crashnote::send::test
