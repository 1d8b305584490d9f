#pragma once

// A package that could not be sent stays next to the log file under its
// shown name, so that support can fetch it later; of the ZIP files there,
// the ten last by name are kept.

#include <QString>

namespace crashnote::send {

inline constexpr int kKeptPackages = 10;

// Moves the package into the folder under that name (a file of this user
// alone), then removes the first ZIP files by name until ten remain. False
// when the package could not be kept.
bool keepPackage(const QString &package, const QString &folder, const QString &keptName);

}  // namespace crashnote::send
