/*
 * Checks how the list of files to pack is built. splitAttachedFiles turns the semicolon-separated
 * option into paths. attachmentList puts those first, then the report's temporary files, passes
 * the candidates to an optional request handler, and finally keeps only paths that name existing
 * regular files. The fixture writes real files in a fresh folder so that the existence check sees
 * them.
 */
#include "src/crashreport/send/package/attachment_list.h"
#include "tests/crashreport/send/package_test_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace crashnote::send {
namespace {

using test::PackageFolder;
using Paths = std::vector<std::string>;

TEST(PackageAttachmentList, AttachedFilesOptionIsSplitTrimmedAndEmptyPiecesDropped) {
  const struct {
    std::string option;
    Paths paths;
  } cases[] = {
      {"", {}},
      {" ; ;\t;", {}},
      {"/data/a.txt", {"/data/a.txt"}},
      {" /data/a.txt ;/data/b.txt;\t/data/c d.txt \t;", {"/data/a.txt", "/data/b.txt", "/data/c d.txt"}},
      {";;/x;;/y", {"/x", "/y"}},
      {"/data/with,comma.txt;\r\n/data/next.txt\r\n", {"/data/with,comma.txt", "/data/next.txt"}},
  };
  // Pieces are split on ';' only and trimmed of spaces, tabs, CR and LF, while inner spaces and
  // commas stay part of the path.
  for (const auto &c : cases) EXPECT_EQ(splitAttachedFiles(c.option), c.paths) << '"' << c.option << '"';
}

class PackageAttachments : public ::testing::Test {
 protected:
  void SetUp() override {
    first = folder.write("first.txt", "1");
    second = folder.write("second.dat", "2");
    // A leading space and an empty piece between the two paths, both of which the split must drop.
    sources.attachedFiles = " " + first + " ; ;" + second;
    // Four temporary files that really exist, so the existence check keeps each of them unless a
    // case clears its path.
    sources.temporaryFiles = {folder.write("Program.cnl", "report"), folder.write("Screenshot.png", "png"),
                              folder.write("LastHTMLPage.html", "<html>"), folder.write("Program.xml", "<xml/>")};
  }
  PackageFolder folder;
  std::string first, second;
  AttachmentSources sources;
};

TEST_F(PackageAttachments, OptionFilesThenTemporaryFilesAndTheLogCopyOnlyWhereTheReportIsNotInTheBody) {
  const TemporaryAttachments &t = sources.temporaryFiles;
  const struct {
    AttachmentDelivery delivery;
    bool reportInEmailBody;
    Paths expected;
  } cases[] = {
      {AttachmentDelivery::Email, false, {first, second, t.logCopy, t.screenshot, t.lastHtmlPage, t.xmlExport}},
      {AttachmentDelivery::Email, true, {first, second, t.screenshot, t.lastHtmlPage, t.xmlExport}},
      {AttachmentDelivery::Web, false, {first, second, t.logCopy, t.screenshot, t.lastHtmlPage, t.xmlExport}},
      {AttachmentDelivery::Web, true, {first, second, t.logCopy, t.screenshot, t.lastHtmlPage, t.xmlExport}},
  };
  for (const auto &c : cases) {
    sources.reportInEmailBody = c.reportInEmailBody;
    EXPECT_EQ(attachmentList(sources, c.delivery, {}), c.expected)
        << (c.delivery == AttachmentDelivery::Email ? "e-mail" : "web") << ", report in body " << c.reportInEmailBody;
  }

  // Files that were not written this time are simply not there.
  sources.reportInEmailBody = false;
  // t refers to sources.temporaryFiles, so the last check reads these cleared paths too; an empty
  // path is skipped rather than reported.
  sources.temporaryFiles.screenshot.clear();
  sources.temporaryFiles.lastHtmlPage.clear();
  EXPECT_EQ(attachmentList(sources, AttachmentDelivery::Email, {}), (Paths{first, second, t.logCopy, t.xmlExport}));
}

TEST_F(PackageAttachments, RequestHandlerSeesEveryCandidateAndItsChangesStandExceptMissingFiles) {
  const std::string missing = folder.path("missing.txt");
  sources.attachedFiles += ";" + missing;
  const std::string added = folder.write("added by handler.log", "extra");
  const TemporaryAttachments &t = sources.temporaryFiles;
  Paths seen;
  // The handler gets the list by reference, so the order and contents it leaves become the new
  // list.
  const AttachedFilesRequest handler = [&](Paths &files) {
    seen = files;
    // Drops the log copy, puts the XML export first and adds two files, one
    // of which does not exist.
    std::erase(files, t.logCopy);
    std::erase(files, t.xmlExport);
    files.insert(files.begin(), t.xmlExport);
    files.push_back(added);
    files.push_back(folder.path("never written.log"));
  };

  const Paths list = attachmentList(sources, AttachmentDelivery::Web, handler);

  // The handler also sees the missing option file, because the existence filter runs after it.
  EXPECT_EQ(seen, (Paths{first, second, missing, t.logCopy, t.screenshot, t.lastHtmlPage, t.xmlExport}));
  // Both missing.txt and the handler's never-written file are gone, while the handler's order,
  // with the XML export first and the log copy dropped, stands.
  EXPECT_EQ(list, (Paths{t.xmlExport, first, second, t.screenshot, t.lastHtmlPage, added}));
}

TEST_F(PackageAttachments, OnlyExistingPlainFilesRemain) {
  std::filesystem::create_directory(folder.path("a folder"));
  ASSERT_EQ(::mkfifo(folder.path("a pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(first, folder.path("link to first"));
  std::filesystem::create_symlink(folder.path("nothing"), folder.path("dangling link"));
  sources.attachedFiles = folder.path("a folder") + ";" + folder.path("a pipe") + ";" + folder.path("link to first") +
                          ";" + folder.path("dangling link") + ";" + folder.path("nothing") + ";" + second;
  sources.temporaryFiles.logCopy = folder.path("log copy that could not be written.cnl");
  sources.temporaryFiles.screenshot.clear();
  sources.temporaryFiles.lastHtmlPage.clear();

  // The link keeps its own path rather than its target's; the folder, pipe, dangling link, absent
  // file and unwritten log copy are all dropped.
  EXPECT_EQ(attachmentList(sources, AttachmentDelivery::Web, {}),
            (Paths{folder.path("link to first"), second, sources.temporaryFiles.xmlExport}));
}

}  // namespace
}  // namespace crashnote::send
