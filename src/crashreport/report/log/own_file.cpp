/*
 * Implements the checks and writes behind the reporter's own files with POSIX calls. lstat
 * classifies a place without following links, stat of the parent folder decides whether that
 * folder is private, and opens use O_NOFOLLOW. replaceOwnFile writes a fresh temporary file beside
 * the target and renames it over the target.
 */
#include "src/crashreport/report/log/own_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace crashnote::report {

namespace {

constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;
constexpr mode_t kPrivateFolder = S_IRWXU;

QByteArray nativeName(const QString &path) { return QFile::encodeName(path); }

}  // namespace

OwnFileState ownFileState(const QString &path) {
  struct stat info {};
  // Any failure other than a missing entry, such as denied search permission, counts as not own.
  if (::lstat(nativeName(path).constData(), &info) != 0)
    return errno == ENOENT ? OwnFileState::Missing : OwnFileState::NotOwn;
  if (!S_ISREG(info.st_mode)) return OwnFileState::NotOwn;
  // Writable means that at least one write bit is set, for owner, group or others.
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? OwnFileState::Writable : OwnFileState::ReadOnly;
}

bool inPrivateFolder(const QString &path) {
  struct stat info {};
  if (::stat(nativeName(QFileInfo(path).absolutePath()).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && (info.st_uid == ::geteuid() || info.st_uid == 0) &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool makePrivateFolder(const QString &folder) {
  const QFileInfo info(folder);
  if (info.isDir()) return true;
  const QString parent = info.absolutePath();
  if (parent != info.absoluteFilePath() && !makePrivateFolder(parent)) return false;
  const QByteArray name = nativeName(info.absoluteFilePath());
  // chmod after mkdir sets 0700 even where the umask cleared bits. An EEXIST from a folder made in
  // the meantime still succeeds when that entry is a folder.
  if (::mkdir(name.constData(), kPrivateFolder) == 0) return ::chmod(name.constData(), kPrivateFolder) == 0;
  return errno == EEXIST && QFileInfo(folder).isDir();
}

bool openOwnFile(QFile &file, const QString &path) {
  // No blocking open either: a pipe at the place would wait for a writer.
  const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // fstat checks the object that was actually opened. Once QFile has taken the descriptor, QFile
  // closes it.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

bool replaceOwnFile(const QString &path, const std::function<bool(QIODevice &)> &write) {
  const OwnFileState state = ownFileState(path);
  if ((state != OwnFileState::Missing && state != OwnFileState::Writable) || !inPrivateFolder(path)) return false;
  const QByteArray target = nativeName(path);
  // The temporary file sits in the same folder as the target, so the rename replaces the target in
  // one step.
  QByteArray aside = target + ".XXXXXX";
  // Made new (never an entry that was there), for this user alone.
  const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool written = ::fchmod(fd, kPrivateFile) == 0;
  {
    QFile file;
    written =
        written && file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) && write(file) && file.flush();
  }
  // fsync runs before the rename, so the content is on disk before the name points at it.
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(aside.constData(), target.constData()) == 0) return true;
  ::unlink(aside.constData());
  return false;
}

bool removeOwnFile(const QString &path) { return ownFileState(path) == OwnFileState::Writable && QFile::remove(path); }

}  // namespace crashnote::report
