#include "src/platform/safe_to_load.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString shown(const QByteArray &path) { return QFile::decodeName(path); }

// Right after the failed call, while errno still tells why.
QString cannotBeChecked(const QByteArray &path) {
  const int error = errno;
  return shown(path) + QStringLiteral(" cannot be checked (") + QString::fromLocal8Bit(std::strerror(error)) + u')';
}

// The path with every symbolic link resolved; empty, with errno set, when it cannot be.
QByteArray resolved(const QByteArray &path) {
  char buffer[PATH_MAX];
  return ::realpath(path.constData(), buffer) ? QByteArray(buffer) : QByteArray();
}

QString ownerProblem(const QByteArray &path, const struct stat &st) {
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return shown(path) + QStringLiteral(" belongs to another user");
  return {};
}

bool writableByOthers(const struct stat &st) { return st.st_mode & (S_IWGRP | S_IWOTH); }

// Checks each folder from the root down to `folder`, which has no symbolic link in it.
QString folderProblem(const QByteArray &folder) {
  QByteArray prefix;
  const QList<QByteArray> names = folder.split('/');
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (i > 0 && names[i].isEmpty()) continue;
    if (i > 0) prefix += '/' + names[i];
    const QByteArray current = prefix.isEmpty() ? QByteArray("/") : prefix;
    struct stat st;
    if (::lstat(current.constData(), &st) != 0) return cannotBeChecked(current);
    if (!S_ISDIR(st.st_mode)) return shown(current) + QStringLiteral(" is not a folder");
    if (QString problem = ownerProblem(current, st); !problem.isEmpty()) return problem;
    // A sticky folder lets no one rename or remove what others own in it, but
    // anyone may add to it: fine above, not as the folder the file lies in.
    const bool last = current == folder;
    if (writableByOthers(st) && (last || !(st.st_mode & S_ISVTX)))
      return shown(current) + QStringLiteral(" is writable by others");
  }
  return {};
}

// Checks a file that exists, wherever its symbolic links lead.
QString fileProblem(const QByteArray &file) {
  const QByteArray target = resolved(file);
  if (target.isEmpty()) return cannotBeChecked(file);
  if (QString problem = folderProblem(target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1))); !problem.isEmpty())
    return problem;
  struct stat st;
  if (::lstat(target.constData(), &st) != 0) return cannotBeChecked(target);
  if (!S_ISREG(st.st_mode)) return shown(target) + QStringLiteral(" is not a regular file");
  if (QString problem = ownerProblem(target, st); !problem.isEmpty()) return problem;
  if (writableByOthers(st)) return shown(target) + QStringLiteral(" is writable by others");
  return {};
}

}  // namespace

LoadCheck checkSafeToLoad(const QString &file) {
  // The loader reads the path up to its first NUL: it would load another file.
  if (file.contains(QChar(0))) return {{}, QStringLiteral("the path holds a NUL character")};
  if (!file.startsWith(u'/')) return {{}, file + QStringLiteral(" is not an absolute path")};

  const QByteArray path = QFile::encodeName(file);
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray name = path.mid(slash);  // with its '/'

  // The nearest folder on the way that exists; below it nothing can appear
  // but what its owner puts there.
  QByteArray existing = slash > 0 ? path.left(slash) : QByteArray("/");
  QByteArray missing;
  QByteArray folder;
  while ((folder = resolved(existing)).isEmpty()) {
    if (errno != ENOENT || existing == "/") return {{}, cannotBeChecked(existing)};
    const qsizetype up = existing.lastIndexOf('/');
    missing.prepend(existing.mid(up));
    existing = up > 0 ? existing.left(up) : QByteArray("/");
  }
  if (QString problem = folderProblem(folder); !problem.isEmpty()) return {{}, problem};

  const QByteArray load = (folder == "/" ? QByteArray() : folder) + missing + name;
  struct stat st;
  if (missing.isEmpty()) {
    if (::lstat(load.constData(), &st) == 0) {
      if (QString problem = fileProblem(load); !problem.isEmpty()) return {{}, problem};
    } else if (errno != ENOENT) {
      return {{}, cannotBeChecked(load)};
    }
  }
  return {shown(load), {}};
}
