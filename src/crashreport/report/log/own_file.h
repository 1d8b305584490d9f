#pragma once

#include <functional>
#include <QFile>
#include <QString>

namespace crashnote::report {

// The reporter's own files: the log, the settings and what it exports or
// sends. Whatever else lies at their place (a symbolic link, a folder, a
// pipe) belongs to someone else and is neither read, written through nor
// removed. A plain file without any write permission bit was made read-only
// on purpose and is left as it is, by root too.
enum class OwnFileState { Missing, Writable, ReadOnly, NotOwn };

OwnFileState ownFileState(const QString &path);

// Whether the file's folder lets nobody else plant or swap entries in it: a
// folder of this user or of root that neither group nor others can write.
bool inPrivateFolder(const QString &path);

// Creates the folder and its missing parents for this user alone (0700,
// whatever the umask); true when the folder is there afterwards.
bool makePrivateFolder(const QString &folder);

// Opens a plain file for reading without following a link at its place.
bool openOwnFile(QFile &file, const QString &path);

// Creates or replaces a missing or writable plain file in a private folder
// with what `write` puts into it: written aside for this user alone (0600)
// and renamed over it, so that a failure half-way never leaves a cut file
// and a link put at the place is replaced, never followed. False when the
// place is not the reporter's or writing failed.
bool replaceOwnFile(const QString &path, const std::function<bool(QIODevice &)> &write);

// Removes a writable plain file; false for anything else.
bool removeOwnFile(const QString &path);

}  // namespace crashnote::report
