#pragma once

// The ZIP package that carries every attachment as one file.

#include <string>
#include <vector>

namespace crashnote::send {

// Replaces an old package at `packagePath` by one holding `files`, each under
// its name without folder, encrypted when `zipPassword` is not empty. An
// empty list leaves no package. A link, folder or read-only file at that
// place is not the reporter's: it stays as it is and nothing is written.
// True when a package was written.
bool writeZipPackage(const std::string &packagePath, const std::vector<std::string> &files,
                     const std::string &zipPassword);

// Packs the attachments and leaves the package as the only one: its path,
// also when nothing was packed (later steps pass over a missing file), but
// no path at all when something not the reporter's holds its place.
// True when a package was written.
bool packAttachments(std::vector<std::string> &attachments, const std::string &packagePath,
                     const std::string &zipPassword);

}  // namespace crashnote::send
