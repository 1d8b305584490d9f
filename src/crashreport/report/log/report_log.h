#pragma once

#include <QString>
#include <QStringList>

namespace crashnote::report {

// The log file of one program. Every operation reads it from disk entry by
// entry and writes it anew, so that a log of any size takes little memory.

// Every entry of the log file, oldest first; a missing or empty file, or one
// that is not the reporter's, holds none.
QStringList readLogEntries(const QString &path);

// Right after a report is built: when the log already holds this error, its
// count is raised in the file and the result is true (the report is then
// neither saved nor sent).
bool countIfDuplicate(const QString &path, const QString &bugId, const QString &countLabel);

// Appends a report to the log file, keeping at most entriesKept reports
// (a negative limit keeps everything); the oldest ones are dropped.
bool saveReport(const QString &path, const QString &reportText, int entriesKept);

// Puts a note in the newest entry of this report (by its bug identifier);
// false when the log holds none or cannot be written.
bool noteOnReport(const QString &path, const QString &bugId, const QString &noteLabel, const QString &note);

// Replaces the newest entry of this report (by its bug identifier) with its
// final text; false when the log holds none or cannot be written.
bool replaceReport(const QString &path, const QString &bugId, const QString &reportText);

// Deletes the log file when its last entry was written by another program
// version (item 1.3); true when it was deleted.
bool deleteLogOfOtherVersion(const QString &path, const QString &currentVersion);

}  // namespace crashnote::report
