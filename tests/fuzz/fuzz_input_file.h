#pragma once

// For readers of files: the fuzz input written as a file of that name in a
// folder kept for the whole run; a file that cannot be written stops the run.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QFile>
#include <QTemporaryDir>

inline QString fuzzInputFile(const QString &fileName, const std::uint8_t *data, std::size_t size) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(fileName);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    std::abort();
  }
  file.write(reinterpret_cast<const char *>(data), qint64(size));
  return path;
}
