#pragma once

#include <functional>
#include <QFile>
#include <QString>

namespace crashnote::report {

// The reporter's own files: the log and the settings. Whatever else lies at
// their place (a symbolic link, a folder, a pipe) belongs to someone else and
// is neither read, written through nor removed. A plain file without any
// write permission bit was made read-only on purpose and is left as it is,
// by root too.
enum class OwnFileState { Missing, Writable, ReadOnly, NotOwn };

OwnFileState ownFileState(const QString &path);

// Opens a plain file for reading without following a link at its place.
bool openOwnFile(QFile &file, const QString &path);

// Creates or replaces a missing or writable plain file with what `write`
// puts into it, written aside and renamed over it, so that a failure half-way
// never leaves a cut file; false when the place is not the reporter's or
// writing failed.
bool replaceOwnFile(const QString &path, const std::function<bool(QIODevice &)> &write);

// Removes a writable plain file; false for anything else.
bool removeOwnFile(const QString &path);

}  // namespace crashnote::report
