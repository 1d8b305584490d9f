#pragma once

// The temporary folder of one sending. The files keep their fixed names
// ("BugReport.zip", "Screenshot.png", the log copy), but in a folder of this
// process alone, made new (0700) and removed with everything in it at the
// end: in the shared temporary folder another user could put a link under
// one of those names and have the report written over, or sent instead of,
// a file of theirs.

#include <QString>

namespace crashnote::send {

class TemporaryFolder {
 public:
  // Made under the system's temporary folder ($TMPDIR, else /tmp), its name
  // starting with `prefix`.
  explicit TemporaryFolder(const QString &prefix = QStringLiteral("CrashNote-"));
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder &) = delete;
  TemporaryFolder &operator=(const TemporaryFolder &) = delete;

  bool isValid() const { return !path_.isEmpty(); }
  QString path() const { return path_; }
  // The path of a file in the folder; empty when the folder could not be made.
  QString filePath(const QString &fileName) const;
  // Leaves the folder and its files where they are (for a reader that comes later).
  void keep() { kept_ = true; }

 private:
  QString path_;
  bool kept_ = false;
};

}  // namespace crashnote::send
