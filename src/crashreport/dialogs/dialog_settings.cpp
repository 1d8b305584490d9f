/*
 * Loads and saves what the dialogs remember (size, position, window state, column widths, e-mail
 * address) in an INI file, and places the dialog inside a work area. readSettingsFile is the one
 * gate to the file: a missing file reads as empty sections, while one that is too large or cannot
 * be opened gives nothing. Reading then falls back to the defaults, and writing refuses to replace
 * the file. Writing re-reads the file, overwrites only the keys it knows and writes every section
 * back, so unknown sections and keys survive.
 */
#include "src/crashreport/dialogs/dialog_settings.h"

#include "src/crashreport/dialogs/ini_text.h"
#include "src/crashreport/report/log/log_place.h"
#include "src/crashreport/report/log/own_file.h"

#include <QFile>

namespace crashnote::dialogs {

namespace {

const QString coordinates = QStringLiteral("Coordinates");
const QString user = QStringLiteral("User");
const QString settingsFile = QStringLiteral("CrashNote.ini");
// Far more than any settings file holds: a larger one is damaged.
constexpr qint64 maxSettingsBytes = 1024 * 1024;

// The sections of the settings file; nothing when what lies at its place
// cannot be the settings (too large, not a plain file, unreadable).
std::optional<IniSections> readSettingsFile(const QString &path) {
  // A missing file is an empty one, so the first write creates it.
  if (report::ownFileState(path) == report::OwnFileState::Missing) return IniSections();
  QFile file;
  // A file larger than 1 MiB is refused before its contents are read into memory.
  if (!report::openOwnFile(file, path) || file.size() > maxSettingsBytes) return std::nullopt;
  return parseIni(QString::fromUtf8(file.readAll()));
}

// The target keeps its value when the key is absent or its text is not an integer, e.g. Width=abc
// keeps 745.
void readNumber(const std::map<QString, QString> &keys, const QString &key, int &target) {
  const auto found = keys.find(key);
  if (found == keys.end()) return;
  bool ok = false;
  const int value = found->second.toInt(&ok);
  if (ok) target = value;
}

template <std::size_t N>
void readColumns(const std::map<QString, QString> &keys, const QString &prefix, std::array<int, N> &columns) {
  // Keys are the prefix plus the column index, e.g. ColMod0 to ColMod6; lookup is exact, so Col0
  // and ColMod0 never collide.
  for (std::size_t i = 0; i < N; ++i) readNumber(keys, prefix + QString::number(i), columns[i]);
}

template <std::size_t N>
void writeColumns(std::map<QString, QString> &keys, const QString &prefix, const std::array<int, N> &columns) {
  for (std::size_t i = 0; i < N; ++i) keys[prefix + QString::number(i)] = QString::number(columns[i]);
}

}  // namespace

QString dialogSettingsFileName(const QString &programPath) {
  return report::writablePlace(report::userCrashNoteFolder() + QLatin1Char('/') + settingsFile, programPath);
}

DialogSettings readDialogSettings(const QString &path) {
  DialogSettings settings;
  // Unreadable and missing files both give empty sections here, so every field keeps its default.
  const IniSections sections = readSettingsFile(path).value_or(IniSections());
  if (const auto found = sections.find(coordinates); found != sections.end()) {
    const auto &keys = found->second;
    readNumber(keys, QStringLiteral("Width"), settings.width);
    readNumber(keys, QStringLiteral("Height"), settings.height);
    int left = 0, top = 0;
    // Presence of both keys decides; one of them alone leaves the position unset, so the window is
    // centred.
    bool hasLeft = keys.count(QStringLiteral("Left")), hasTop = keys.count(QStringLiteral("Top"));
    readNumber(keys, QStringLiteral("Left"), left);
    readNumber(keys, QStringLiteral("Top"), top);
    if (hasLeft && hasTop) {
      settings.left = left;
      settings.top = top;
    }
    readNumber(keys, QStringLiteral("WindowsState"), settings.windowState);
    readColumns(keys, QStringLiteral("ColMod"), settings.moduleColumns);
    readColumns(keys, QStringLiteral("ColPro"), settings.processColumns);
    readColumns(keys, QStringLiteral("Col"), settings.callStackColumns);
  }
  // A size the window cannot have is a damaged value.
  if (settings.width <= 0 || settings.height <= 0) {
    // A default-constructed struct supplies 745 by 468, so both sides are reset together.
    settings.width = DialogSettings().width;
    settings.height = DialogSettings().height;
  }
  if (const auto found = sections.find(user); found != sections.end())
    if (const auto email = found->second.find(QStringLiteral("Email")); email != found->second.end())
      settings.email = email->second;
  return settings;
}

bool writeDialogSettings(const QString &path, const DialogSettings &settings) {
  // Keep what the file holds that this version does not know; a file that
  // cannot be read is not replaced.
  std::optional<IniSections> stored = readSettingsFile(path);
  // Returns false and leaves the file as it is.
  if (!stored) return false;
  IniSections &sections = *stored;
  // operator[] creates the Coordinates section when the file lacks it.
  auto &keys = sections[coordinates];
  // In any other state, e.g. maximised, the stored size and position keep the values from the last
  // normal window.
  if (settings.windowState == 1) {
    keys[QStringLiteral("Width")] = QString::number(settings.width);
    keys[QStringLiteral("Height")] = QString::number(settings.height);
    // Without both coordinates, any Left and Top already in the file stay.
    if (settings.left && settings.top) {
      keys[QStringLiteral("Left")] = QString::number(*settings.left);
      keys[QStringLiteral("Top")] = QString::number(*settings.top);
    }
  }
  keys[QStringLiteral("WindowsState")] = QString::number(settings.windowState);
  writeColumns(keys, QStringLiteral("ColMod"), settings.moduleColumns);
  writeColumns(keys, QStringLiteral("ColPro"), settings.processColumns);
  writeColumns(keys, QStringLiteral("Col"), settings.callStackColumns);
  sections[user][QStringLiteral("Email")] = settings.email;

  // QIODevice::write returns -1 on failure, which fails the replacement.
  return report::replaceOwnFile(path, [&](QIODevice &file) { return file.write(writeIni(sections).toUtf8()) >= 0; });
}

QRect dialogRectangle(const DialogSettings &settings, const QRect &workArea) {
  // Wide arithmetic: a damaged file may hold any position.
  const auto place = [](std::optional<int> stored, qint64 size, qint64 first, qint64 length) {
    // Example: work area starting at 0 and 1920 wide, width 745, nothing stored gives 0 + 1175 / 2
    // = 587; stored 1800 gives 1175; stored -50 gives 0. A window wider than the area ends at the
    // area's start, because the second clamp wins.
    qint64 start = stored ? qint64(*stored) : first + (length - size) / 2;
    if (start + size > first + length) start = first + length - size;
    if (start < first) start = first;
    return int(start);
  };
  // The stored position is used only when both coordinates exist; otherwise both axes are centred.
  const bool stored = settings.left && settings.top;
  return QRect(place(stored ? settings.left : std::nullopt, settings.width, workArea.left(), workArea.width()),
               place(stored ? settings.top : std::nullopt, settings.height, workArea.top(), workArea.height()),
               settings.width, settings.height);
}

}  // namespace crashnote::dialogs
