/*
 * Checks packAttachments from outside: a Python reader script reports each entry of the ZIP as
 * JSON, and Info-ZIP's unzip lists and unpacks it. On success the attachment list holds only the
 * package path. On failure it holds the package path when there was nothing to pack, and nothing
 * when a foreign entry holds the package's place. The fixture fixes the local time zone for each
 * test so that entry times can be checked, then restores the previous TZ.
 */
#include "src/crashreport/send/package/zip_package.h"
#include "tests/crashreport/send/package_test_files.h"
#include "tests/crashreport/support/run_program.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sys/stat.h>
#include <unistd.h>

namespace crashnote::send {
namespace {

using crashnote::test::runProgram;
using test::PackageFolder;
using test::readFile;

// Outcome of one reader run: ok comes from the exit code, error from stderr, and package from the
// JSON object printed on stdout; output that is not a JSON object leaves package empty.
struct ReadBack {
  bool ok = false;
  std::string error;
  QJsonObject package;
  QJsonArray entries() const { return package.value("entries").toArray(); }
};

// What Python's zipfile makes of the package.
ReadBack readWithPython(const std::string &package, const std::string &password = {}) {
  // The password goes as a fourth argument only when one is given, so an empty one means reading
  // without a password.
  std::vector<std::string> arguments = {PYTHON3, PACKAGE_ZIP_READER, package};
  if (!password.empty()) arguments.push_back(password);
  const auto run = runProgram(arguments);
  ReadBack back;
  back.ok = run.exitCode == 0;
  back.error = run.err;
  back.package = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  return back;
}

// The reader reports entry contents as hex, so expected bytes are hex-encoded the same way before
// comparing.
std::string hexOf(const std::string &bytes) { return QByteArray::fromStdString(bytes).toHex().toStdString(); }

// Local times are those of a zone three hours west of UTC, without summer time.
class ZipPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset TZ is saved as empty, so TearDown unsets it again; tzset makes the C library take
    // each new value at once.
    if (const char *zone = std::getenv("TZ")) savedZone_ = zone;
    ::setenv("TZ", "BRT3", 1);
    ::tzset();
  }
  void TearDown() override {
    if (savedZone_.empty())
      ::unsetenv("TZ");
    else
      ::setenv("TZ", savedZone_.c_str(), 1);
    ::tzset();
  }
  PackageFolder folder;

 private:
  std::string savedZone_;
};

TEST_F(ZipPackage, EntriesKeepOrderBareNamesLocalTimesAndMaximumDeflate) {
  std::filesystem::create_directories(folder.path("logs.d/old"));
  std::filesystem::create_directories(folder.path("images"));
  std::string text;
  // 2000 lines cycling over 37 variants, which compresses well, unlike the byte pattern below.
  for (int line = 0; line < 2000; ++line) text += "line " + std::to_string(line % 37) + " of the report\r\n";
  std::string binary;
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 7919) % 256);
  struct File {
    std::string path, content;
    std::time_t lastWrite;
    std::vector<int> zipTime;  // local; ZIP times have no years before 1980
  };
  // 1706723102 is 17:45:02 UTC on 31 January 2024, so three hours west the entry must say
  // 14:45:02; the last file's time falls in 1975 and must come out as the earliest ZIP date, 1
  // January 1980.
  const std::vector<File> files = {
      {"logs.d/old/Program.cnl", text, 1706723102, {2024, 1, 31, 14, 45, 2}},
      {"images/Screenshot.png", binary, 1706750104, {2024, 1, 31, 22, 15, 4}},
      {"Relatório de pesagem.txt", "acentuação", 1688945410, {2023, 7, 9, 20, 30, 10}},
      {"empty", "", 168177600, {1980, 1, 1, 0, 0, 0}},
  };
  std::vector<std::string> attachments;
  for (const File &file : files) attachments.push_back(folder.write(file.path, file.content, file.lastWrite));
  // A file that went away after the list was made is left out.
  attachments.insert(attachments.begin() + 1, folder.path("gone.txt"));
  // An old package of the reporter's gives way to the new one.
  const std::string package = folder.write("BugReport.zip", "an old package");

  ASSERT_TRUE(packAttachments(attachments, package, ""));
  // On success the list holds just the package, to be sent in place of the files.
  EXPECT_EQ(attachments, std::vector<std::string>{package});

  struct stat info {};
  ASSERT_EQ(::lstat(package.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // A regular file, not a link, that only the owner can read or write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const ReadBack back = readWithPython(package);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.package.value("comment").toString(), "");
  const QJsonArray entries = back.entries();
  ASSERT_EQ(entries.size(), qsizetype(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const QJsonObject entry = entries[qsizetype(i)].toObject();
    const File &file = files[i];
    SCOPED_TRACE(file.path);
    // Entry names are bare file names, so logs.d/old/ and images/ are not kept.
    EXPECT_EQ(entry.value("name").toString().toStdString(), std::filesystem::path(file.path).filename().string());
    std::vector<int> zipTime;
    for (const auto part : entry.value("date_time").toArray()) zipTime.push_back(part.toInt());
    EXPECT_EQ(zipTime, file.zipTime);
    EXPECT_EQ(entry.value("content").toString().toStdString(), hexOf(file.content));
    // Method 8 is deflate.
    EXPECT_EQ(entry.value("compress_type").toInt(), 8);
    // Bits 1 and 2 tell the deflate level: "maximum" is bit 1 alone.
    EXPECT_EQ(entry.value("flag_bits").toInt() & 0x7, 0x2);
    EXPECT_EQ(entry.value("level9_raw_deflate").toBool(), true);
    // No extra fields in the central or local headers and no comments, so each entry carries only
    // its name, time, flags and data.
    EXPECT_EQ(entry.value("extra").toString(), "");
    EXPECT_EQ(entry.value("local_extra_length").toInt(), 0);
    EXPECT_EQ(entry.value("comment").toString(), "");
  }

  // Info-ZIP lists the same entries in the same order and unpacks them.
  const auto listing = runProgram({UNZIP, "-l", package});
  ASSERT_EQ(listing.exitCode, 0) << listing.err;
  // Positions in unzip's listing show the order; a missing name gives npos, which also breaks the
  // EXPECT_LT checks.
  const auto logAt = listing.out.find("Program.cnl"), shotAt = listing.out.find("Screenshot.png"),
             emptyAt = listing.out.find("empty");
  EXPECT_LT(logAt, shotAt);
  EXPECT_LT(shotAt, emptyAt);
  // "empty" appears only once, so no second entry shares that name.
  EXPECT_EQ(emptyAt, listing.out.rfind("empty"));
  EXPECT_EQ(listing.out.find("gone.txt"), std::string::npos);
  // No folder name shows up anywhere in the listing.
  EXPECT_EQ(listing.out.find("logs.d"), std::string::npos);
  // Only the text and binary files are unpacked through unzip; -p writes the entry's bytes to
  // stdout.
  for (const std::size_t i : {0u, 1u}) {
    const auto unpacked = runProgram({UNZIP, "-p", package, std::filesystem::path(files[i].path).filename().string()});
    EXPECT_EQ(unpacked.exitCode, 0) << unpacked.err;
    EXPECT_TRUE(unpacked.out == files[i].content) << files[i].path;
  }
}

TEST_F(ZipPackage, PasswordEncryptsEveryEntryAndIsNeededToRead) {
  const std::string report = "CrashNote report\r\n\r\n\r\n";
  // 3000 identical bytes, so an encrypted entry also covers a highly compressible body.
  const std::string picture(3000, '\x7f');
  std::vector<std::string> attachments = {folder.write("Program.cnl", report), folder.write("Screenshot.png", picture)};
  const std::string package = folder.path("BugReport.zip");
  const std::string password = "f4rm&c1a";

  ASSERT_TRUE(packAttachments(attachments, package, password));

  const ReadBack withPassword = readWithPython(package, password);
  ASSERT_TRUE(withPassword.ok) << withPassword.error;
  ASSERT_EQ(withPassword.entries().size(), 2);
  // Flag bit 0 marks an entry as encrypted, and every entry must have it.
  for (const auto entry : withPassword.entries()) EXPECT_EQ(entry.toObject().value("flag_bits").toInt() & 1, 1);
  EXPECT_EQ(withPassword.entries()[0].toObject().value("content").toString().toStdString(), hexOf(report));
  EXPECT_EQ(withPassword.entries()[1].toObject().value("content").toString().toStdString(), hexOf(picture));

  // Without the password, the reader must fail and name the password in its error output.
  const ReadBack withoutPassword = readWithPython(package);
  EXPECT_FALSE(withoutPassword.ok);
  EXPECT_NE(withoutPassword.error.find("password"), std::string::npos) << withoutPassword.error;

  // Info-ZIP checks the header's check value against the CRC before it
  // decrypts anything.
  for (const auto &[name, content] : {std::pair{"Program.cnl", report}, std::pair{"Screenshot.png", picture}}) {
    const auto unpacked = runProgram({UNZIP, "-P", password, "-p", package, name});
    EXPECT_EQ(unpacked.exitCode, 0) << unpacked.err;
    EXPECT_TRUE(unpacked.out == content) << name;
  }
  // One character off; unzip must refuse, and no plain text of the report may reach its output.
  const auto wrong = runProgram({UNZIP, "-P", "f4rm&c1b", "-p", package, "Program.cnl"});
  EXPECT_NE(wrong.exitCode, 0);
  EXPECT_EQ(wrong.out.find("CrashNote report"), std::string::npos);
}

TEST_F(ZipPackage, NothingToPackRemovesTheOldPackageAndLeavesItsPath) {
  const std::string package = folder.write("BugReport.zip", "the package of the last sending");
  std::vector<std::string> attachments;

  // An empty list is a failure, yet the stale package of the last sending must not survive to be
  // sent again.
  EXPECT_FALSE(packAttachments(attachments, package, ""));

  // symlink_status, so that even a link left at that path would count as still there.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(package)));
  // The list holds the package path even though nothing was written there.
  EXPECT_EQ(attachments, std::vector<std::string>{package});
}

// Whatever else holds the package's place is neither written through nor
// removed, and is not sent as if it were the package.
TEST_F(ZipPackage, ForeignEntryAtThePackagePlaceIsLeftAlone) {
  // Four things that can sit at the package's path in place of a package of ours.
  enum class Kind { LinkToFile, DanglingLink, Folder, ReadOnlyFile };
  for (const Kind kind : {Kind::LinkToFile, Kind::DanglingLink, Kind::Folder, Kind::ReadOnlyFile}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A new folder for each kind, so one case's leftovers cannot affect the next.
    PackageFolder scratch;
    std::filesystem::create_directories(scratch.path("elsewhere"));
    const std::string target = kind == Kind::LinkToFile ? scratch.write("elsewhere/keys", "private keys")
                                                        : scratch.path("elsewhere/created-through-link");
    const std::string package = scratch.path("BugReport.zip");
    switch (kind) {
      case Kind::LinkToFile:
      // Writing through either link would change elsewhere/keys or create
      // elsewhere/created-through-link.
      case Kind::DanglingLink: std::filesystem::create_symlink(target, package); break;
      case Kind::Folder: std::filesystem::create_directory(package); break;
      case Kind::ReadOnlyFile:
        scratch.write("BugReport.zip", "kept on purpose");
        ::chmod(package.c_str(), 0444);
        break;
    }
    std::vector<std::string> attachments = {scratch.write("Program.cnl", "report")};

    // packAttachments must fail in each case and empty the list, so nothing at that place is sent.
    EXPECT_FALSE(packAttachments(attachments, package, ""));

    EXPECT_TRUE(attachments.empty());
    switch (kind) {
      case Kind::LinkToFile:
        EXPECT_EQ(std::filesystem::read_symlink(package), target);
        EXPECT_EQ(readFile(target), "private keys");
        break;
      case Kind::DanglingLink:
        EXPECT_EQ(std::filesystem::read_symlink(package), target);
        // The dangling link's target must still not exist, so nothing was created through the
        // link.
        EXPECT_FALSE(std::filesystem::exists(target));
        break;
      case Kind::Folder: EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(package))); break;
      case Kind::ReadOnlyFile: EXPECT_EQ(readFile(package), "kept on purpose"); break;
    }
  }
}

}  // namespace
}  // namespace crashnote::send
