// A real report sent by web: the test program raises a failure with web
// mode 1, and its package arrives at the web server on loopback, directly
// and through tinyproxy. The package is read back with Python's zipfile.

#include "tests/crashreport/send/web/fixture_servers.h"
#include "tests/crashreport/support/run_program.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <regex>
#include <unistd.h>

namespace {

using crashnote::test::WebServer;

class WebSending : public testing::Test {
 protected:
  WebSending() {
    for (const char *folder : {"home", "tmp"}) QDir(root_.path()).mkpath(folder);
  }

  crashnote::test::ProgramRun run(const std::string &options) {
    const QString file = root_.filePath("test.options");
    crashnote::test::writeWholeFile(file, "CrashRateOperation=0\n" + options);
    return crashnote::test::runProgram({CRASHNOTE_TESTPROG, "notify", "runtime"},
                                       {{"QT_QPA_PLATFORM", "offscreen"},
                                        {"HOME", root_.filePath("home").toStdString()},
                                        {"TMPDIR", root_.filePath("tmp").toStdString()},
                                        {"CN_TEST_OPTIONS", file.toStdString()}});
  }

  std::string zipEntries(const std::string &bytes) {
    const QString package = root_.filePath("received.zip");
    crashnote::test::writeWholeFile(package, bytes);
    QProcess python;
    python.start(CRASHNOTE_PYTHON3, {CRASHNOTE_ZIP_ENTRIES_SCRIPT, package});
    python.waitForFinished(30000);
    return python.readAllStandardOutput().toStdString();
  }

  QTemporaryDir root_;
};

TEST_F(WebSending, TheReportsPackageIsPostedToTheServer) {
  WebServer server;
  // Shown names with the computer and the time (send flags 0x300).
  const auto result = run("SendFlags=0x311\nWebMode=1\nWebAddress=http://127.0.0.1/reports/upload\nWebPort=" +
                          std::to_string(server.port()) + "\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u) << result.err;
  EXPECT_EQ(requests[0].path, "/reports/upload");
  EXPECT_EQ(requests[0].header("User-Agent"), "CrashNote");
  const auto [name, bytes] = requests[0].uploadedFile();
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_TRUE(
      std::regex_match(name, std::regex("BugReport__" + std::string(host).substr(0, 15) + "__20[0-9]{12}\\.zip")))
      << name;
  EXPECT_NE(zipEntries(bytes).find("crashnote_testprog.cnl|"), std::string::npos) << zipEntries(bytes);
}

TEST_F(WebSending, AProxyInTheOptionsCarriesTheUpload) {
  WebServer server;
  crashnote::test::Proxy proxy({{"cnproxy", "pr0xy"}});
  const auto result =
      run("SendFlags=0x11\nWebMode=1\nWebAddress=http://127.0.0.1/up\nWebPort=" + std::to_string(server.port()) +
          "\nProxyHost=127.0.0.1\nProxyPort=" + std::to_string(proxy.port()) +
          "\nProxyUser=cnproxy\nProxyPassword=pr0xy\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u) << result.err;
  EXPECT_NE(requests[0].header("Via").value_or("").find("tinyproxy"), std::string::npos);
  EXPECT_NE(zipEntries(requests[0].uploadedFile().second).find("crashnote_testprog.cnl|"), std::string::npos);
}

}  // namespace
