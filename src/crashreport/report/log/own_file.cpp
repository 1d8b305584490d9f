#include "src/crashreport/report/log/own_file.h"

#include <cerrno>
#include <fcntl.h>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace crashnote::report {

OwnFileState ownFileState(const QString &path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
    return errno == ENOENT ? OwnFileState::Missing : OwnFileState::NotOwn;
  if (!S_ISREG(info.st_mode)) return OwnFileState::NotOwn;
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? OwnFileState::Writable : OwnFileState::ReadOnly;
}

bool openOwnFile(QFile &file, const QString &path) {
  // No blocking open either: a pipe at the place would wait for a writer.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

bool replaceOwnFile(const QString &path, const std::function<bool(QIODevice &)> &write) {
  const OwnFileState state = ownFileState(path);
  if (state != OwnFileState::Missing && state != OwnFileState::Writable) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!write(file)) {
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

bool removeOwnFile(const QString &path) { return ownFileState(path) == OwnFileState::Writable && QFile::remove(path); }

}  // namespace crashnote::report
