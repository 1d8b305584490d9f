// The sequence of a sending, run on a context of its own: what
// OnAttachedFilesRequest makes of the package, and the temporary files that
// go also when a step raised.

#include "src/crashreport/send/report_sending.h"

#include "src/crashreport/processing/events.h"
#include "src/crashreport/send/temporary_folder.h"
#include "tests/crashreport/support/scoped_environment.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

using namespace crashnote;
using namespace crashnote::send;

namespace {

class Sequence : public testing::Test {
 protected:
  Sequence() : ctx_(exception_) {
    environment_.set("HOME", home_.path().toUtf8());
    // No e-mail client at all: nothing outside the test is ever started.
    environment_.set("PATH", home_.path().toUtf8());
    ctx_.options.emailMode = 1;
    ctx_.options.sendFlags = 0x08;  // the XML export too
    ctx_.record.reportText = "CrashNote 6.0.6\r\nT:\r\n-\r\n|x|\r\n-";
    ctx_.record.options = &ctx_.options;
  }
  ~Sequence() override { globalHandlers() = TCrashNoteEvents(); }

  CaughtException exception_;
  ProcessingContext ctx_;
  QTemporaryDir home_;
  test::ScopedEnvironment environment_;
};

TEST_F(Sequence, TheHandlerSeesTheFilesInOrderAndMayChangeThem) {
  TemporaryFolder folder;
  const QString extra = home_.filePath("pedido.txt");
  QFile(extra).open(QIODevice::WriteOnly);
  std::vector<QString> seen;
  globalHandlers().OnAttachedFilesRequest = [&](TCrashNoteExceptionRecord &, StringList &files) {
    for (const std::string &file : files) seen.push_back(QFileInfo(QString::fromStdString(file)).fileName());
    files.erase(files.begin());  // the log copy
    files.push_back(extra.toStdString());
  };
  // Without a client the sending fails, and the package stays beside the log.
  ctx_.options.threadFlags = 0x20;
  EXPECT_FALSE(sendReport(ctx_, folder));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].endsWith(".cnl")) << "the log copy first";
  EXPECT_TRUE(seen[1].endsWith(".xml")) << "then the XML export";
  const QString kept = home_.filePath("CrashNote/BugReport.zip");
  FILE *listing = ::popen(("/usr/bin/unzip -Z1 '" + kept.toStdString() + "'").c_str(), "r");
  ASSERT_NE(listing, nullptr);
  char names[512] = {};
  const std::size_t read = std::fread(names, 1, sizeof names - 1, listing);
  ::pclose(listing);
  EXPECT_EQ(std::string(names, read), seen[1].toStdString() + "\npedido.txt\n");
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
      << "the sending's files are gone";
}

TEST_F(Sequence, TheTemporaryFilesGoAlsoWhenAStepRaised) {
  TemporaryFolder folder;
  globalHandlers().OnAttachedFilesRequest = [&](TCrashNoteExceptionRecord &, StringList &files) {
    ASSERT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "log copy and XML export are there";
    (void)files;
    throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(sendReport(ctx_, folder), std::runtime_error);
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
      << QDir(folder.path()).entryList().join(' ').toStdString();
}

}  // namespace
