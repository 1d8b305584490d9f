#include "src/crashreport/send/temporary_folder.h"

#include <cstdlib>
#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace crashnote::send {

TemporaryFolder::TemporaryFolder(const QString &prefix) {
  QByteArray pattern = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + prefix) + "XXXXXX";
  // mkdtemp makes the folder new, for this user alone.
  if (::mkdtemp(pattern.data())) path_ = QFile::decodeName(pattern);
}

TemporaryFolder::~TemporaryFolder() {
  // Nothing in it can be anybody else's: removing it whole is safe.
  if (!path_.isEmpty() && !kept_) QDir(path_).removeRecursively();
}

QString TemporaryFolder::filePath(const QString &fileName) const {
  return path_.isEmpty() ? QString() : path_ + QLatin1Char('/') + fileName;
}

}  // namespace crashnote::send
