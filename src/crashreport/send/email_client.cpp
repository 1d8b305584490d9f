/*
 * Hands an e-mail to the desktop, either to xdg-email with subject, body, attachment copies and
 * recipients, or to xdg-open with a mailto: address that carries the report in its body.
 * Attachments are copied under their shown names into a private temporary folder that is left for
 * the client to read. Folders older than a day are removed on a later send. Every failure becomes
 * the reporter's warning and a false result.
 */
#include "src/crashreport/send/email_client.h"

#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/send/child_process.h"
#include "src/crashreport/send/recipient_list.h"

#include <cstring>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace crashnote::send {

namespace {

const QString kMailFolderPrefix = QStringLiteral("CrashNote-mail-");
// Long enough for any client to have read what it was given.
constexpr qint64 kMailFolderLifeSeconds = 24 * 60 * 60;

// Drops bytes below 32 and the byte 127 but keeps bytes from 128 up, so UTF-8 text survives:
// "Crash\r\nin main" becomes "Crashin main".
std::string withoutControlCharacters(const std::string &text) {
  std::string clean;
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 32 && c != 127) clean += c;
  return clean;
}

// Folders left for earlier messages, once every client is done with them;
// only this user's own folders, never what a link leads to.
void removeOldMailFolders() {
  const QDir temporary(QDir::tempPath());
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // QDir::Dirs also matches links to folders. lstat sees the link itself, so links and other
  // users' folders are left alone.
  for (const QFileInfo &entry : temporary.entryInfoList({kMailFolderPrefix + QLatin1Char('*')}, QDir::Dirs)) {
    struct stat info {};
    if (::lstat(QFile::encodeName(entry.absoluteFilePath()).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    // Age goes by last modification: a folder modified 25 hours ago is removed, and one from 23
    // hours ago stays.
    if (entry.lastModified().toUTC().secsTo(now) > kMailFolderLifeSeconds)
      QDir(entry.absoluteFilePath()).removeRecursively();
  }
}

// Copies of the attachments under their shown names, in a new folder of
// this user alone; empty when there is nothing to attach or no folder.
std::vector<QString> mailCopies(const std::vector<QString> &attachments, const ShownName &shownName) {
  std::vector<QString> copies;
  std::vector<QString> existing;
  for (const QString &path : attachments)
    if (QFileInfo(path).isFile()) existing.push_back(path);
  if (existing.empty()) return copies;
  removeOldMailFolders();
  QByteArray pattern = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + kMailFolderPrefix) + "XXXXXX";
  // mkdtemp replaces the XXXXXX in place and creates a folder only this user can enter, so
  // afterwards the pattern holds the real path.
  if (!::mkdtemp(pattern.data())) return copies;
  const QString folder = QFile::decodeName(pattern);
  for (const QString &path : existing) {
    const QString copy = folder + QLatin1Char('/') + shownName(path);
    // QFile::copy does not overwrite, so a second attachment with the same shown name is left out.
    // A failed copy is skipped without a warning.
    if (QFile::copy(path, copy)) {
      QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      copies.push_back(copy);
    }
  }
  return copies;
}

// Logs the warning and yields false, so a failure can be returned in one statement.
bool warn(TCrashNoteErrorCode code, const std::string &message) {
  reportWarningText(code, message);
  return false;
}

}  // namespace

std::string mailtoAddress(const std::string &recipients, const std::string &subject, const std::string &body) {
  const auto encoded = [](const std::string &text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      // Only letters, digits and '-' pass through; every other byte becomes %XX. A blank becomes
      // %20, and the UTF-8 bytes of "é" become %C3%A9. Recipients are inserted unencoded.
      if (c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        out += c;
      } else {
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 15];
      }
    }
    return out;
  };
  return "mailto:" + recipients + "?Subject=" + encoded(subject) + "&Body=" + encoded(body);
}

bool sendThroughEmailClient(const EmailMessage &message, const OptionValues &options) {
  // The subject loses its control characters, while the body keeps its line breaks.
  std::vector<std::string> arguments{"xdg-email", "--utf8",    "--subject", withoutControlCharacters(message.subject),
                                     "--body",    message.body};
  for (const QString &copy : mailCopies(message.attachments, message.shownName)) {
    arguments.push_back("--attach");
    arguments.push_back(QFile::encodeName(copy).toStdString());
  }
  for (const std::string &address : recipientList(message.recipients)) arguments.push_back(address);
  const ChildEnd end = runToEnd(arguments, options);
  if (end.startError != 0)
    return warn(eeEmailMAPIError,
                std::string("Cannot start the e-mail client (xdg-email): ") + std::strerror(end.startError) + ".");
  // No exit code means the client was killed by a signal or could not be waited for.
  if (!end.exitCode) return warn(eeEmailMAPIError, "The e-mail client (xdg-email) ended without an exit code.");
  // 0: the compose window opened; the user sends or cancels there.
  if (*end.exitCode != 0)
    return warn(eeEmailMAPIError, "The e-mail client (xdg-email) could not take the message: exit code " +
                                      std::to_string(*end.exitCode) + ".");
  return true;
}

bool sendThroughMailto(const std::string &recipients, const std::string &subject, const std::string &body,
                       const std::string &reportText, const OptionValues &options) {
  // The report follows the body after three line breaks, all inside the encoded address.
  const std::string address = mailtoAddress(recipients, subject, body + "\r\n\r\n\r\n" + reportText);
  const ChildEnd end = runToEnd({"xdg-open", address}, options);
  // Success needs a working wait and exit code 0. A missing exit code also fails below, because an
  // empty optional never equals 0.
  if (end.startError != 0)
    return warn(eeEmailShellError,
                std::string("Cannot start the mailto: handler (xdg-open): ") + std::strerror(end.startError) + ".");
  // A handler that says it could not open the address did not deliver it.
  if (!end.waited || end.exitCode != 0)
    return warn(eeEmailShellError, "The mailto: handler (xdg-open) could not open the address" +
                                       (end.exitCode ? ": exit code " + std::to_string(*end.exitCode) : std::string()) +
                                       ".");
  return true;
}

}  // namespace crashnote::send
