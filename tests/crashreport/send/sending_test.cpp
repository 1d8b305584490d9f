// Sending a real report: the test program raises a failure with e-mail
// mode 1, and a stand-in for `xdg-email` (alone on PATH with `xdg-open`)
// records what the e-mail client is given and copies the attachments.
// The package is read back with Info-ZIP's unzip and Python's zipfile.

#include "tests/crashreport/send/capture_display.h"
#include "tests/crashreport/support/run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <unistd.h>

using crashnote::test::runProgram;

namespace {

const std::string kProgram = CRASHNOTE_TESTPROG;
const std::string kZipEntries = CRASHNOTE_ZIP_ENTRIES_SCRIPT;
const std::string kPython = CRASHNOTE_PYTHON3;  // the one with Pillow

std::string fileText(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string commandOutput(const std::string &command) {
  std::string out;
  if (FILE *pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (::pclose(pipe) != 0) out += "\nEXIT-FAILED";
  }
  return out;
}

// The pieces of a text, each ended by the separator.
std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

class Sending : public testing::Test {
 protected:
  Sending() {
    char pattern[] = "/tmp/crashnote_sending_XXXXXX";
    root_ = ::mkdtemp(pattern);
    for (const char *folder : {"home", "tmp", "bin", "data"}) std::filesystem::create_directory(root_ / folder);
    std::filesystem::permissions(root_ / "home", std::filesystem::perms(0755));
  }
  ~Sending() override { std::filesystem::remove_all(root_); }

  // A stand-in that writes its arguments, each ended by a zero byte, to
  // <name>.args, copies every --attach file into <name>.files/ and ends with `exitCode`.
  void standIn(const std::string &name, int exitCode) {
    const auto path = root_ / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\nlog=\"$(dirname \"$0\")/" << name
                        << "\"\nmkdir -p \"$log.files\"\n: > \"$log.args\"\n"
                           "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$log.args\"; done\n"
                           "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" \"$log.files/\"; shift; done\n"
                           "exit "
                        << exitCode << "\n";
    std::filesystem::permissions(path, std::filesystem::perms(0755));
  }

  std::vector<std::string> arguments(const std::string &name) const {
    return split(fileText(root_ / "bin" / (name + ".args")), '\0');
  }

  // The test program on the offscreen platform, or on that X display.
  crashnote::test::ProgramRun run(const std::string &options, const std::string &display = {}) {
    const auto file = root_ / "test.options";
    std::ofstream(file) << "CrashRateOperation=0\nEmailRecipients=suporte@farmacia.com.br\nEmailSubject=Erro\n"
                        << options;
    std::map<std::string, std::string> environment{{"QT_QPA_PLATFORM", display.empty() ? "offscreen" : "xcb"},
                                                   {"HOME", (root_ / "home").string()},
                                                   {"TMPDIR", (root_ / "tmp").string()},
                                                   {"PATH", (root_ / "bin").string()},
                                                   {"CN_TEST_OPTIONS", file.string()}};
    if (!display.empty()) environment["DISPLAY"] = display;
    return runProgram({kProgram, "notify", "runtime"}, environment);
  }

  // "name|size|yyyy-mm-dd hh:mm:ss" per entry, in the package's order.
  std::string entries(const std::filesystem::path &package, const std::string &password = {}) const {
    return commandOutput(kPython + " " + kZipEntries + " '" + package.string() + "' '" + password + "'");
  }

  std::filesystem::path root_;
};

std::string attachedName(const std::vector<std::string> &arguments) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "--attach") return std::filesystem::path(arguments[i + 1]).filename().string();
  return {};
}

TEST_F(Sending, TheEmailClientGetsTheEncryptedPackageUnderItsDecoratedName) {
  standIn("xdg-email", 0);
  std::ofstream(root_ / "data" / "pedido.txt") << "pedido 42";
  const auto result =
      run("EmailMode=1\nZipPassword=s3nha\nSendFlags=0x319\nAttachedFiles=" + (root_ / "data" / "pedido.txt").string() +
          ";" + (root_ / "data" / "missing.txt").string() + "\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto args = arguments("xdg-email");
  const std::string shown = attachedName(args);
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_TRUE(
      std::regex_match(shown, std::regex("BugReport__" + std::string(host).substr(0, 15) + "__20[0-9]{12}\\.zip")))
      << shown;
  const auto package = root_ / "bin" / "xdg-email.files" / shown;
  // Entries under their plain names, in order: attached files, log copy, XML export.
  const std::string listed = entries(package, "s3nha");
  EXPECT_TRUE(std::regex_search(listed, std::regex("^pedido\\.txt\\|9\\|.*\ncrashnote_testprog\\.cnl\\|[0-9]+\\|.*\n"
                                                   "crashnote_testprog\\.xml\\|")))
      << listed;
  EXPECT_NE(commandOutput("unzip -l '" + package.string() + "'").find("crashnote_testprog.cnl"), std::string::npos);
  const std::string logCopy = commandOutput("unzip -P s3nha -p '" + package.string() + "' crashnote_testprog.cnl");
  EXPECT_TRUE(logCopy.starts_with("CrashNote 6.0.6")) << logCopy.substr(0, 200);
  EXPECT_TRUE(logCopy.ends_with("\r\n\r\n\r\n"));
  EXPECT_NE(
      commandOutput("unzip -P wrong -p '" + package.string() + "' crashnote_testprog.cnl 2>&1").find("EXIT-FAILED"),
      std::string::npos)
      << "refused without the password";
  // Of the reporter's folders only the client's copies stay (Qt may keep a
  // runtime folder of its own there).
  for (const auto &entry : std::filesystem::directory_iterator(root_ / "tmp")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(!name.starts_with("CrashNote-") || name.starts_with("CrashNote-mail-")) << name;
  }
}

// With the report in the body, the e-mail's package lacks the log copy; the
// web delivery beside it gets the package rebuilt with it. The web delivery
// fails here, so that package is kept next to the log.
TEST_F(Sending, TheReportInTheBodyLeavesTheLogCopyToTheWebPackage) {
  standIn("xdg-email", 0);
  const auto result = run("EmailMode=1\nWebMode=1\nReportInEmailBody=1\nSendFlags=0x11\nThreadFlags=0x78\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto args = arguments("xdg-email");
  ASSERT_GE(args.size(), 5u);
  EXPECT_NE(args[4].find("\r\n\r\n\r\nCrashNote 6.0.6"), std::string::npos) << "the report in the body";
  const std::string mailed = entries(root_ / "bin" / "xdg-email.files" / attachedName(args));
  EXPECT_EQ(mailed.find("crashnote_testprog.cnl"), std::string::npos) << mailed;
  const auto kept = root_ / "home" / "CrashNote" / "BugReport.zip";
  ASSERT_TRUE(std::filesystem::exists(kept)) << result.err;
  EXPECT_NE(entries(kept).find("crashnote_testprog.cnl|"), std::string::npos);
}

// On an X display the package carries the screenshot of the program's
// screen, a PNG file any reader takes.
TEST_F(Sending, ThePackageCarriesTheScreenshot) {
  crashnote::test::VirtualDisplay display(QSize(800, 500));
  ASSERT_TRUE(display.running());
  standIn("xdg-email", 0);
  const auto result = run("EmailMode=1\nSendFlags=0x11\n", display.name());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto package = root_ / "bin" / "xdg-email.files" / attachedName(arguments("xdg-email"));
  EXPECT_NE(entries(package).find("Screenshot.png|"), std::string::npos) << entries(package);
  const auto shot = root_ / "Screenshot.png";
  commandOutput("unzip -p '" + package.string() + "' Screenshot.png > '" + shot.string() + "'");
  EXPECT_EQ(commandOutput("pngcheck -q '" + shot.string() + "' && echo valid"), "valid\n");
  EXPECT_EQ(commandOutput(kPython + " -c 'import sys; from PIL import Image; print(Image.open(sys.argv[1]).size)' '" +
                          shot.string() + "'"),
            "(800, 500)\n")
      << "the whole screen of the program's monitor";
}

// The shared temporary folder is never used: a link planted there under
// the package's name stays as it was, and so does its target.
TEST_F(Sending, APlantedLinkInTheSharedTemporaryFolderIsLeftAlone) {
  standIn("xdg-email", 0);
  std::ofstream(root_ / "data" / "precious") << "precious";
  std::filesystem::create_symlink(root_ / "data" / "precious", root_ / "tmp" / "BugReport.zip");
  const auto result = run("EmailMode=1\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(attachedName(arguments("xdg-email")).empty()) << result.err;
  EXPECT_TRUE(std::filesystem::is_symlink(root_ / "tmp" / "BugReport.zip"));
  EXPECT_EQ(fileText(root_ / "data" / "precious"), "precious");
}

// Send flags bit 7: the program goes on while the report is sent on a
// thread of its own, and ends only once it went out.
TEST_F(Sending, InTheBackgroundTheProgramGoesOnAndWaitsForTheSendingAtItsEnd) {
  // The client takes its time and says on the program's standard error
  // when it is done: after the program's event loop ended, and before the
  // program did.
  const auto path = root_ / "bin" / "xdg-email";
  std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\nsleep 2\necho CLIENT done >&2\n";
  std::filesystem::permissions(path, std::filesystem::perms(0755));
  const auto result = run("EmailMode=1\nSendFlags=0x91\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto loopEnded = result.err.find("EXIT normally");
  const auto clientDone = result.err.find("CLIENT done");
  ASSERT_NE(loopEnded, std::string::npos) << result.err;
  ASSERT_NE(clientDone, std::string::npos) << "the program ended before its report went out";
  EXPECT_LT(loopEnded, clientDone) << "the sending held the program up";
}

}  // namespace
