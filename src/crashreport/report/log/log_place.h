#pragma once

#include <functional>
#include <QString>

namespace crashnote::report {

struct LogNameInput {
  QString programPath;       // full path of the program file
  QString logFileOption;     // the "log file name" option, already expanded
  bool perComputer = false;  // report flags bit 3
  QString computerName;
};

// Where the log file goes before checking that it can be written there.
QString preferredLogFileName(const LogNameInput &input);

// The user's own folder for reporter files: $HOME/CrashNote.
QString userCrashNoteFolder();

// A file of this name in the user's folder, below a folder named after the
// program; missing folders are created.
QString fallbackFileName(const QString &programPath, const QString &fileName);

// True when the file can be created or opened for writing; a file created
// only to find out is removed again. A place that is not a plain file of
// the reporter's (a link, a folder, a read-only file) cannot be written.
bool canWriteFile(const QString &path);

// True when the reporter may keep its log at this place: nothing is there
// yet, or a plain file that is empty or begins like a report. Anything else
// is someone else's file and stays as it is.
bool canHoldLog(const QString &path);

// The preferred file when it can be written and `canUse` takes it, else the
// fallback of its name; the user's folder is made first when the file would
// lie in it.
QString writablePlace(
    const QString &preferred, const QString &programPath,
    const std::function<bool(const QString &)> &canUse = [](const QString &) { return true; });

// The preferred place when it can be written and holds no other file than a
// log, else the fallback.
QString logFileName(const LogNameInput &input);

}  // namespace crashnote::report
