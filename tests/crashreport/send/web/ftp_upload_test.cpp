/*
 * Tests uploadByFtp against the fixture FTP server. Each test gets a server with its own root and
 * an "incoming" folder, plus a local folder holding a 12-byte text file and a 300000-byte binary.
 * The package lists those two files and one that does not exist. The tests check where the files
 * land, that their bytes match, the progress reported, and the result codes and server replies on
 * failure.
 */
#include "src/crashreport/send/web/uploads.h"
#include "tests/crashreport/send/web/fixture_servers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace crashnote::send::web {
namespace {

class FtpUpload : public testing::Test {
 protected:
  FtpUpload() {
    std::string binary;
    // The bytes follow i * 13 mod 251, so the file is not uniform, and a shifted or dropped block
    // shows up in the byte comparison.
    for (int i = 0; i < 300000; ++i) binary += char(i * 13 % 251);
    test::writeWholeFile(local("log.txt"), "A failure.\r\n");
    test::writeWholeFile(local("BugReport.zip"), binary);
    QDir(server.root()).mkpath("incoming");
  }
  QString local(const QString &name) const { return files_.filePath(name); }
  std::string remote(const QString &name) const { return test::readWholeFile(QDir(server.root()).filePath(name)); }
  std::vector<UploadFile> package() const {
    // The first remote name has a folder part, which the first test expects to be dropped; the
    // last has spaces and "#". missing.png does not exist locally and is expected to be skipped.
    return {{local("log.txt"), "folder/log__PC1__20261213152000.txt"},
            {local("missing.png"), "missing.png"},
            {local("BugReport.zip"), "Bug Report #1.zip"}};
  }
  UploadTarget target(const std::string &path, const std::string &user = "joe",
                      const std::string &password = "s3cret") {
    UploadTarget target;
    target.address = {"ftp", user, password, "127.0.0.1", static_cast<std::uint32_t>(server.port()), path};
    // Short timeouts keep a failing case from hanging the test.
    target.session.connectTimeoutSeconds = 5;
    target.session.stalledTimeoutSeconds = 10;
    return target;
  }

  test::FtpServer server;
  QTemporaryDir files_;
};

TEST_F(FtpUpload, StoresEachExistingFileUnderThePathByteForByte) {
  UploadTarget to = target("incoming");
  std::vector<std::pair<UploadStage, std::uint64_t>> steps;
  std::uint64_t total = 0;
  to.progress = [&](UploadStage stage, std::uint64_t all, std::uint64_t done) {
    steps.emplace_back(stage, done);
    total = all;
  };
  const UploadOutcome outcome = uploadByFtp(to, package());
  EXPECT_EQ(outcome.result, 0) << outcome.responseText;
  EXPECT_EQ(remote("incoming/log__PC1__20261213152000.txt"), test::readWholeFile(local("log.txt")));
  EXPECT_EQ(remote("incoming/Bug Report #1.zip"), test::readWholeFile(local("BugReport.zip")));
  // Nothing may be written into the root itself, only into incoming.
  EXPECT_EQ(QDir(server.root()).entryList({"*"}, QDir::Files, QDir::Name), QStringList());
  EXPECT_EQ(QDir(server.root() + "/incoming").entryList(QDir::Files).size(), 2);

  // The total is the size of the files that exist: 12 bytes of "A failure.\r\n" plus 300000. The
  // missing file adds nothing.
  EXPECT_EQ(total, 12u + 300000u);
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps[0], std::pair(UploadStage::connecting, std::uint64_t(0)));
  EXPECT_EQ(steps[1], std::pair(UploadStage::connected, std::uint64_t(0)));
  // Each file counts from its own start, in steps of 1024 bytes.
  EXPECT_EQ(steps[2], std::pair(UploadStage::sending, std::uint64_t(12)));
  // The 12-byte file ends in its one step at 12. The binary then starts again at 1024 and ends at
  // its full size, 300000.
  EXPECT_EQ(steps[3], std::pair(UploadStage::sending, std::uint64_t(1024)));
  EXPECT_EQ(steps.back(), std::pair(UploadStage::sending, std::uint64_t(300000)));
}

TEST_F(FtpUpload, AnEmptyPathIsTheLoginFolder) {
  EXPECT_EQ(uploadByFtp(target(""), package()).result, 0);
  EXPECT_EQ(remote("Bug Report #1.zip"), test::readWholeFile(local("BugReport.zip")));
}

TEST_F(FtpUpload, FailuresGiveTheServersReply) {
  UploadOutcome outcome = uploadByFtp(target("incoming", "joe", "wrong"), package());
  // A refused login stores nothing, and the warning adds the server's reply in parentheses after
  // the code.
  EXPECT_EQ(outcome.result, 12015);
  EXPECT_EQ(uploadWarning("FTP", outcome), "FTP error code: 12015 (530 Authentication failed.)");
  EXPECT_TRUE(QDir(server.root() + "/incoming").isEmpty());

  // "locked" is read-only on the server and "no/such/folder" does not exist; both cases expect
  // 12003 with a 550 reply.
  outcome = uploadByFtp(target("locked"), package());
  EXPECT_EQ(outcome.result, 12003);
  EXPECT_EQ(outcome.responseText.substr(0, 4), "550 ") << outcome.responseText;
  EXPECT_TRUE(QDir(server.root() + "/locked").isEmpty());

  outcome = uploadByFtp(target("no/such/folder"), package());
  EXPECT_EQ(outcome.result, 12003);
  EXPECT_EQ(outcome.responseText.substr(0, 4), "550 ") << outcome.responseText;
}

TEST_F(FtpUpload, AFileThatCannotBeStoredEndsTheUpload) {
  // A folder where the package should go: the server refuses the name.
  QDir(server.root()).mkpath("incoming/Bug Report #1.zip");
  std::vector<UploadFile> files = package();
  files.push_back({local("log.txt"), "after.txt"});
  // Files go in list order: the log is stored, storing the package fails, and after.txt, which
  // comes last, is never tried.
  const UploadOutcome outcome = uploadByFtp(target("incoming"), files);
  EXPECT_EQ(outcome.result, 12003);
  EXPECT_EQ(outcome.responseText.substr(0, 4), "550 ") << outcome.responseText;
  EXPECT_EQ(remote("incoming/log__PC1__20261213152000.txt"), "A failure.\r\n");
  EXPECT_FALSE(QFile::exists(QDir(server.root()).filePath("incoming/after.txt")));
}

TEST_F(FtpUpload, NothingToSendNeedsNoServer) {
  UploadTarget to = target("incoming");
  // Nothing listens on port 1, so a result of 0 shows that an empty list returns before any
  // connection is made.
  to.address.port = 1;
  EXPECT_EQ(uploadByFtp(to, {}).result, 0);
}

}  // namespace
}  // namespace crashnote::send::web
