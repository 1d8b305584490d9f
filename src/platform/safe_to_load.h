#pragma once

#include <QString>

// Whether code in a file may be loaded into the process: only when no one but
// root or this process's user could have put it there or swapped it.
struct LoadCheck {
  // The file to load: its folder with every symbolic link resolved, then its name.
  QString path;
  // Empty when the file may be loaded; otherwise why not ("/srv/fb is writable by others").
  QString refusal;
};

// `file` is an absolute path. Every folder from the root down to the file's
// must belong to root or to this user; the file's own folder must not be
// writable by its group or others, the folders above it only when they are
// sticky (as /tmp is). A folder or file that does not exist yet passes when
// the nearest existing folder above it does: nobody else could create it. An
// existing file, and the file a symbolic link leads to, must be a regular
// file of root or this user that neither its group nor others can write, in
// folders that pass the same check.
LoadCheck checkSafeToLoad(const QString &file);
