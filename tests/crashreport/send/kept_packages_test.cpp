// A package that could not be sent is kept next to the log, and the log's
// folder never holds more than ten ZIP files.

#include "src/crashreport/send/kept_packages.h"

#include "src/crashreport/send/temporary_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace crashnote::send;

namespace {

// Writes the content in one go; a failed open ends only this helper, not the calling test, since
// ASSERT_TRUE returns from the function it is in.
void writeFile(const QString &path, const QByteArray &content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// Lists ZIP names sorted by name; the "*.zip" filter also matches "c.ZIP", and QDir::System brings
// in special entries and broken links as well.
QStringList zipsIn(const QString &folder) {
  return QDir(folder).entryList({"*.zip"}, QDir::Files | QDir::System, QDir::Name);
}

TEST(KeptPackages, TheFailedPackageStaysUnderItsNameAndTheFirstByNameGoBeyondTen) {
  QTemporaryDir logFolder, elsewhere;
  const QString target = elsewhere.filePath("precious.zip");
  writeFile(target, "not a package of ours");
  // A link is somebody else's: neither counted nor removed.
  ASSERT_TRUE(QFile::link(target, logFolder.filePath("0-link.zip")));
  // Ten plain ZIP files; with the kept package that makes eleven, one over the limit, so the first
  // of them by name, b.zip, is to go, while the link is left out of the count.
  for (const char *name : {"b.zip", "c.ZIP", "d.zip", "e.zip", "f.zip", "g.zip", "h.zip", "i.zip", "j.zip", "k.zip"})
    writeFile(logFolder.filePath(name), name);
  writeFile(logFolder.filePath("a.txt"), "not a package");

  TemporaryFolder sending;
  const QString package = sending.filePath("BugReport.zip");
  writeFile(package, "the package");
  // The third argument is the name the package gets in the log folder; the package itself comes
  // from a private sending folder.
  ASSERT_TRUE(keepPackage(package, logFolder.path(), "BugReport__PC01__20240131174502.zip"));

  EXPECT_FALSE(QFile::exists(package)) << "moved, not copied";
  QFile kept(logFolder.filePath("BugReport__PC01__20240131174502.zip"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "the package");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(kept.fileName()).constData(), &info), 0);
  // Only the owner may read or write the kept package.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(zipsIn(logFolder.path()),
            QStringList({"0-link.zip", "BugReport__PC01__20240131174502.zip", "c.ZIP", "d.zip", "e.zip", "f.zip",
                         "g.zip", "h.zip", "i.zip", "j.zip", "k.zip"}))
      << "b.zip, the first plain ZIP file by name, went";
  EXPECT_TRUE(QFile::exists(logFolder.filePath("a.txt")));
  // The link's target must still hold its own bytes, so the pruning neither removed it nor wrote
  // through it.
  QFile precious(target);
  ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
  EXPECT_EQ(precious.readAll(), "not a package of ours");
}

// The sending's files live in a folder of the process alone, gone at the end.
TEST(TemporaryFolderOfASending, IsPrivateAndRemovedWithItsFiles) {
  QString path;
  {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.isValid());
    path = folder.path();
    struct stat info {};
    // lstat, not stat, so that a link standing at the folder's path fails the S_ISDIR check
    // instead of being followed.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The package path must not be the shared temporary folder's own BugReport.zip.
    EXPECT_NE(folder.filePath("BugReport.zip"), QDir::temp().filePath("BugReport.zip"));
    writeFile(folder.filePath("BugReport.zip"), "x");
  }
  // The folder went with the object at the end of the block, even with a file left inside.
  EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
