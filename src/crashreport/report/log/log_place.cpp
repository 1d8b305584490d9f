/*
 * Picks the path of a program's log file. The log file option, $HOME/CrashNote and the program's
 * file name give a preferred path, with the computer name appended when asked. writablePlace keeps
 * that path only when its folder is private and a test open works; otherwise the file goes to a
 * subfolder named after the program. The checks come from own_file, so links, pipes and other
 * users' files are never used.
 */
#include "src/crashreport/report/log/log_place.h"

#include "src/crashreport/report/log/own_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace crashnote::report {

namespace {

const QString logExtension = QStringLiteral(".cnl");
const QByteArray reportStart = QByteArrayLiteral("CrashNote ");

QString withExtension(const QString &fileName, const QString &extension) {
  const QFileInfo info(fileName);
  const QString suffix = info.suffix();
  // "tool.bin" becomes "tool.cnl", and a name without a suffix just gains ".cnl".
  return (suffix.isEmpty() ? fileName : fileName.chopped(suffix.size() + 1)) + extension;
}

// Takes HOME when it is set and not empty, then the password entry of the effective user, then
// "/".
QString userProfileFolder() {
  const QByteArray home = qgetenv("HOME");
  if (!home.isEmpty()) return QFile::decodeName(home);
  if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_dir && *entry->pw_dir)
    return QFile::decodeName(entry->pw_dir);
  return QStringLiteral("/");
}

QString safeForFileName(QString text) {
  for (QChar &c : text)
    if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
  return text;
}

}  // namespace

QString userCrashNoteFolder() {
  QString profile = userProfileFolder();
  if (!profile.endsWith(QLatin1Char('/'))) profile += QLatin1Char('/');
  return profile + QStringLiteral("CrashNote");
}

QString preferredLogFileName(const LogNameInput &input) {
  QString name;
  // An option ending in .cnl, in any letter case, names the file itself. Any other option names a
  // folder, and an empty option means the user's folder.
  if (input.logFileOption.endsWith(logExtension, Qt::CaseInsensitive)) {
    name = input.logFileOption;
  } else {
    QString folder = input.logFileOption.isEmpty() ? userCrashNoteFolder() : input.logFileOption;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    name = folder + withExtension(QFileInfo(input.programPath).fileName(), logExtension);
  }
  if (input.perComputer) {
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // The computer name goes before the suffix: "/x/tool.cnl" with computer "pc1" gives
    // "/x/tool_pc1.cnl". A name without a suffix just gets it appended.
    name = name.chopped(suffix.size()) + QLatin1Char('_') + safeForFileName(input.computerName) + suffix;
  }
  return name;
}

QString fallbackFileName(const QString &programPath, const QString &fileName) {
  const QString folder = userCrashNoteFolder() + QLatin1Char('/') + QFileInfo(programPath).completeBaseName();
  makePrivateFolder(folder);
  return folder + QLatin1Char('/') + fileName;
}

bool canWriteFile(const QString &path) {
  // In a folder that others can write, a link or file of theirs may take
  // the name at any moment.
  if (!inPrivateFolder(path)) return false;
  const QByteArray name = QFile::encodeName(path);
  int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  const OwnFileState state = ownFileState(path);
  // A missing file is created exclusively, so an entry that appears after the check makes the open
  // fail instead of being used. Read-only files and places that are not plain files are refused.
  if (state == OwnFileState::Missing)
    flags |= O_CREAT | O_EXCL;
  else if (state != OwnFileState::Writable)
    return false;
  const int fd = ::open(name.constData(), flags, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  ::close(fd);
  // Only what this test made is removed again.
  if (state == OwnFileState::Missing) ::unlink(name.constData());
  return true;
}

bool canHoldLog(const QString &path) {
  switch (ownFileState(path)) {
    case OwnFileState::Missing: return true;
    case OwnFileState::Writable: break;
    default: return false;
  }
  QFile file;
  if (!openOwnFile(file, path)) return false;
  // The start of the file is compared byte for byte with reportStart. An empty file also counts as
  // a log.
  const QByteArray start = file.read(reportStart.size());
  return start.isEmpty() || start == reportStart;
}

QString writablePlace(const QString &preferred, const QString &programPath,
                      const std::function<bool(const QString &)> &canUse) {
  // The user's folder does not exist before the first report: were it tested
  // as it is, the first report would go to the fallback and all later ones
  // beside it.
  const QFileInfo userFolder(userCrashNoteFolder());
  // The user's folder is made only for a file that lies directly inside it.
  if (QFileInfo(preferred).absolutePath() == userFolder.absoluteFilePath())
    makePrivateFolder(userFolder.absoluteFilePath());
  if (canWriteFile(preferred) && canUse(preferred)) return preferred;
  return fallbackFileName(programPath, QFileInfo(preferred).fileName());
}

QString logFileName(const LogNameInput &input) {
  return writablePlace(preferredLogFileName(input), input.programPath, canHoldLog);
}

}  // namespace crashnote::report
