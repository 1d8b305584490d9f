// The reporter options: defaults, operations, their encodings and the
// shared area.

#include "src/crashreport/config/byte_stream.h"
#include "src/crashreport/config/module_options.h"
#include "src/crashreport/config/option_secrets.h"
#include "src/crashreport/config/options_codec.h"
#include "src/crashreport/config/options_text.h"
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/modules/module_options_ex.h"
#include "src/crashreport/processing/environment.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <QString>
#include <set>
#include <sstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace crashnote;

namespace {

// A default-constructed OptionValues must carry exactly these values, so changing a default means
// changing the expectation here as well. The web page template is checked only for the HTML tag
// variable it must contain, not for its whole text.
TEST(Options, DefaultsAreThoseOfTheOptionTable) {
  OptionValues v;
  EXPECT_TRUE(v.active);
  EXPECT_FALSE(v.freezeDetection);
  EXPECT_EQ(v.freezeTimeout, 60u);
  EXPECT_EQ(v.dialogKind, 2);
  EXPECT_EQ(v.firstDialogPage, 0);
  EXPECT_TRUE(v.filtersOn);
  EXPECT_TRUE(v.filters.empty());
  EXPECT_TRUE(v.saveToLog);
  EXPECT_EQ(v.logEntriesKept, 32);
  EXPECT_EQ(v.reportFlags, 0x30);
  EXPECT_EQ(v.generalSectionMask, 0xFFFFFFFFFFFFull);
  EXPECT_EQ(v.stackFlags, 0x0F);
  EXPECT_EQ(v.threadFlags, 0x58);
  EXPECT_EQ(v.terminateChoice, 2);
  EXPECT_EQ(v.terminateThreshold, 3u);
  EXPECT_EQ(v.crashRateOperation, 2);
  EXPECT_EQ(v.crashRateCount, 10u);
  EXPECT_EQ(v.crashRateMinutes, 1u);
  EXPECT_EQ(v.dialogFlags, 399);
  EXPECT_EQ(v.dialogAutoClose, 0u);
  EXPECT_EQ(v.emailMode, 0);
  EXPECT_EQ(v.webMode, 0);
  EXPECT_EQ(v.sendFlags, 0x51);
  EXPECT_EQ(v.smtpPort, 25);
  EXPECT_EQ(v.proxyPort, 8080);
  EXPECT_EQ(v.webPort, 0u);
  EXPECT_NE(v.webPageTemplate.find("<%HTML_TAG%>"), std::string::npos);
  EXPECT_EQ(v.language, "English");
}

// Slots run from 0 up to at least 157. The text parser further down refuses MessageText.158, so
// 157 is the last slot a text file can set.
TEST(Options, MessageTextsBySlot) {
  const auto &t = defaultMessageTexts();
  EXPECT_EQ(t[0], "Information.");
  EXPECT_EQ(
      t[4],
      "An error has occurred during program execution.\r\nPlease read the following information for further details.");
  EXPECT_EQ(t[26], "The application has encountered a problem. We are sorry for the inconvenience.");
  EXPECT_EQ(t[37], "Application");
  EXPECT_EQ(t[80], "Build #");
  EXPECT_EQ(t[91], "Custom Information");
  EXPECT_EQ(t[101], "Calling Thread");
  EXPECT_EQ(t[131], "Modified");
  EXPECT_EQ(t[143], "Memory Dump");
  EXPECT_EQ(t[152], "Invalid modify request.");
  EXPECT_EQ(t[156], "The application seems to be frozen.");
  EXPECT_EQ(t[157], "Invalid email.");
}

// FAIL runs only when assign returns normally. Both the exception type and its exact message are
// part of what is checked.
TEST(Options, CopyingNothingIsRefused) {
  TCrashNoteModuleOptions options;
  try {
    options.assign(nullptr);
    FAIL() << "no exception";
  } catch (const EConvertError &e) {
    EXPECT_STREQ(e.what(), "Impossible to assign nil as TCrashNoteModuleOptions.");
  }
}

// beginUpdate and endUpdate nest, and onChange fires only when the outermost group closes, once
// for every change made inside it.
TEST(Options, GroupedChangesAreAnnouncedOnceWhenTheOutermostGroupEnds) {
  TCrashNoteModuleOptions options;
  int announced = 0;
  options.setOnChange([&] { ++announced; });
  options.beginUpdate();
  options.setActive(false);
  options.beginUpdate();
  options.setFreezeDetection(true);
  // The inner group ends here, but the count stays at zero because the outer group is still open.
  options.endUpdate();
  EXPECT_EQ(announced, 0);
  options.endUpdate();
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(options.values().active);
  EXPECT_TRUE(options.values().freezeDetection);

  // reset is announced as one change of its own and brings every field back to a
  // default-constructed OptionValues.
  options.reset();
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(options.values(), OptionValues{});
}

TEST(Options, StreamAndFileKeepEveryOption) {
  TCrashNoteModuleOptions original;
  original.update([](OptionValues &v) {
    v.dialogKind = 3;
    v.smtpHost = "127.0.0.1";
    // A negative count and a filter with every field set show that signed values and lists both
    // survive the encoding.
    v.logEntriesKept = -1;
    v.filters.push_back({true, "EAbort", "x", 1, 2, 1, 2});
    v.messageTexts[4] = "Changed text";
  });
  std::stringstream stream;
  original.saveToStream(stream);
  TCrashNoteModuleOptions copy;
  copy.loadFromStream(stream);
  EXPECT_EQ(copy.values(), original.values());

  auto path = std::filesystem::temp_directory_path() / ("crashnote_options_" + std::to_string(::getpid()));
  original.saveToFile(path.string());
  TCrashNoteModuleOptions fromFile;
  fromFile.loadFromFile(path.string());
  EXPECT_EQ(fromFile.values(), original.values());
  std::filesystem::remove(path);
  // The file was just removed, so loading it must raise EFOpenError rather than leave the defaults
  // in place.
  EXPECT_THROW(fromFile.loadFromFile(path.string()), EFOpenError);

  // Two six-byte streams the reader must reject with EReadError. Copy still holds the values it
  // loaded from the stream earlier, which is what the check after the loop relies on.
  for (const std::string &damaged : {std::string("\x05\x00\x00\x00xx", 6), std::string("\xF0\xFF\xFF\xFFxx", 6)}) {
    std::stringstream stream(damaged);
    EXPECT_THROW(copy.loadFromStream(stream), EReadError);
  }
  EXPECT_EQ(copy.values(), original.values()) << "a failed read changes nothing";
}

TEST(Options, ASavedOptionsFileIsTheUsersAlone) {
  TCrashNoteModuleOptions options;
  options.update([](OptionValues &v) { v.smtpPassword = "segredo"; });
  const auto path = std::filesystem::temp_directory_path() / ("crashnote_saved_" + std::to_string(::getpid()));
  // Any earlier file is removed first, so the mode checked below is the one a fresh create gives.
  std::filesystem::remove(path);
  // With umask 022 a plain create would give 0644. Expecting 0600 shows the save sets the mode
  // itself instead of leaving it to the umask.
  const mode_t umaskBefore = ::umask(022);
  options.saveToFile(path.string());
  ::umask(umaskBefore);
  struct stat saved {};
  ASSERT_EQ(::stat(path.c_str(), &saved), 0);
  EXPECT_EQ(saved.st_mode & 07777, 0600u);
  TCrashNoteModuleOptions loaded;
  loaded.loadFromFile(path.string());
  EXPECT_EQ(loaded.values(), options.values());
  std::filesystem::remove(path);
}

// The password must be absent from the encoded bytes, yet decodeOptions must still return it
// unchanged.
TEST(Options, TextOptionsAreNotStoredInClear) {
  OptionValues v;
  v.smtpPassword = "VerySecretPassword";
  auto bytes = encodeOptions(v);
  std::string raw(bytes.begin(), bytes.end());
  EXPECT_EQ(raw.find("VerySecretPassword"), std::string::npos);
  EXPECT_EQ(decodeOptions(bytes).smtpPassword, "VerySecretPassword");
}

// One text covers a # comment, a CRLF line end, spaces around the name and the '=', a hex value,
// and \r\n escapes inside both a filter and a message text.
TEST(OptionsText, ReadsValuesFiltersAndTexts) {
  auto v = parseOptionsText(
      "# comment\n"
      "DialogKind=3\r\n"
      "ThreadFlags=0x59\n"
      "  FreezeDetection = 1\n"
      "EmailSubject=Crash in %_MainModuleName%\n"
      "Filter=1;EDatabaseError;Line\\r\\nbreak;2;4;2;1\n"
      "MessageText.4=First\\r\\nSecond\n");
  EXPECT_EQ(v.dialogKind, 3);
  EXPECT_EQ(v.threadFlags, 0x59);
  EXPECT_TRUE(v.freezeDetection);
  EXPECT_EQ(v.emailSubject, "Crash in %_MainModuleName%");
  ASSERT_EQ(v.filters.size(), 1u);
  // The seven ';'-separated fields of a Filter line map, in order, onto the seven members of
  // TCrashNoteExceptionFilter.
  EXPECT_EQ(v.filters[0], (TCrashNoteExceptionFilter{true, "EDatabaseError", "Line\r\nbreak", 2, 4, 2, 1}));
  EXPECT_EQ(v.messageTexts[4], "First\r\nSecond");
}

TEST(OptionsText, NamesTheLineOfABadEntry) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"DialogKind=2\nNoSuchOption=1\n", "line 2: unknown option \"NoSuchOption\""},
      {"DialogKind=many\n", "line 1: bad value for \"DialogKind\""},
      {"Active=maybe\n", "line 1: bad value for \"Active\""},
      {"Filter=1;EAbort\n", "line 1: bad value for \"Filter\""},
      {"MessageText.158=x\n", "line 1: bad value for \"MessageText.158\""},
      {"\n\nDialogKind\n", "line 3: missing '='"},
  };
  for (const auto &c : cases) {
    try {
      parseOptionsText(c.text);
      ADD_FAILURE() << c.text;
    } catch (const OptionsTextError &e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

// An unset variable expands to nothing, a lone trailing % stays as it is, and %% yields a single
// %.
TEST(Environment, ExpandsVariablesBetweenPercentSigns) {
  ::setenv("CN_TEST_VALUE", "abc", 1);
  ::unsetenv("CN_TEST_UNSET");
  EXPECT_EQ(expandEnvironment("x%CN_TEST_VALUE%y"), "xabcy");
  EXPECT_EQ(expandEnvironment("%CN_TEST_UNSET%z"), "z");
  EXPECT_EQ(expandEnvironment("100%"), "100%");
  EXPECT_EQ(expandEnvironment("%%"), "%");
}

// reserveReportEnvironment comes before setReportEnvironment. A field left empty, such as the
// module version, is still exported: getenv returns "" rather than null, or EXPECT_STREQ would
// fail.
TEST(Environment, SetsTheReportVariables) {
  reserveReportEnvironment();
  ReportEnvironment env;
  env.mainModuleName = "Program";
  env.exceptMsg = "Boom.";
  env.bugReport = "text";
  setReportEnvironment(env);
  EXPECT_STREQ(std::getenv("_MainModuleName"), "Program");
  EXPECT_STREQ(std::getenv("_ExceptMsg"), "Boom.");
  EXPECT_STREQ(std::getenv("_BugReport"), "text");
  EXPECT_STREQ(std::getenv("_LineBreak"), "\r\n");
  EXPECT_STREQ(std::getenv("_ExceptModuleVer"), "");
}

// The names of the environment a process started by the reporter gets.
std::set<std::string> startableNames(const OptionValues &options) {
  // startableEnvironment gives "NAME=value" strings ending in a null pointer, and the loop stops
  // at that null. A name is the text before the first '='; an entry without one is taken whole.
  std::set<std::string> names;
  std::vector<char *> startable = startableEnvironment(options);
  for (char **entry = startable.data(); *entry; ++entry) {
    const std::string text(*entry);
    names.insert(text.substr(0, text.find('=')));
  }
  return names;
}

// Option texts see the whole report; the environment, what a child process
// can be started with.
TEST(Environment, AHugeReportIsWholeForOptionsAndCutForTheEnvironment) {
  // Each "relatório " is ten characters but eleven UTF-8 bytes, so the report is 220000 bytes,
  // with a two-byte character every eleven bytes where a byte-count cut could land.
  reserveReportEnvironment();
  ReportEnvironment env;
  // Accented letters, so that a cut inside a character would show.
  for (int i = 0; i < 20000; ++i) env.bugReport += "relatório ";
  setReportEnvironment(env);
  // Expansion for option texts returns the whole report, while the exported variable is at most
  // kExportedValueLimit bytes and ends with kCutMarker.
  EXPECT_EQ(expandEnvironment("%_BugReport%"), env.bugReport);
  const std::string exported = std::getenv("_BugReport");
  EXPECT_LE(exported.size(), kExportedValueLimit);
  EXPECT_TRUE(exported.ends_with(kCutMarker));
  const std::string kept = exported.substr(0, exported.size() - std::strlen(kCutMarker));
  EXPECT_EQ(env.bugReport.substr(0, kept.size()), kept);
  // A cut inside the two-byte ó would leave a broken UTF-8 sequence, which fromUtf8 turns into a
  // replacement character, so the round trip would not match.
  EXPECT_TRUE(QString::fromUtf8(kept.c_str()).toUtf8().toStdString() == kept) << "cut between characters";

  // A string of the environment that nobody could start with is left out.
  const std::string tooLong(200 * 1024, 'y');
  ::setenv("CN_TEST_TOO_LONG", tooLong.c_str(), 1);
  // A 200 KiB variable and _BugReport are both expected to be left out of what a started process
  // receives.
  const std::set<std::string> passed = startableNames(OptionValues());
  ::unsetenv("CN_TEST_TOO_LONG");
  EXPECT_FALSE(passed.contains("CN_TEST_TOO_LONG"));
  EXPECT_FALSE(passed.contains("_BugReport"));
}

// A password may sit in the environment by value or be named there by the
// option; neither reaches a process the reporter starts.
TEST(Environment, StartedProcessesGetNoPasswordOfTheOptions) {
  ::setenv("CN_TEST_SMTP_SECRET", "s3nha-smtp", 1);
  ::setenv("CN_TEST_WEB_SECRET", "s3nha-web", 1);
  ::setenv("CN_TEST_SAME_AS_ZIP", "zip-s3nha", 1);
  ::setenv("CN_TEST_PLAIN", "nada", 1);
  // Each password is matched against the environment in a different way: as a %NAME% reference on
  // its own, as a reference inside other text, or as a value equal to the password. The proxy
  // password only starts with the value of CN_TEST_PLAIN, so that variable must still be passed
  // on.
  OptionValues options;
  options.smtpPassword = "%CN_TEST_SMTP_SECRET%";
  options.webPassword = "x%CN_TEST_WEB_SECRET%";
  options.zipPassword = "zip-s3nha";
  options.proxyPassword = "nada-nao";
  const std::set<std::string> passed = startableNames(options);
  // The variables are unset before the checks, so a failing expectation does not leave them in the
  // environment for later tests.
  for (const char *name : {"CN_TEST_SMTP_SECRET", "CN_TEST_WEB_SECRET", "CN_TEST_SAME_AS_ZIP", "CN_TEST_PLAIN"})
    ::unsetenv(name);
  EXPECT_FALSE(passed.contains("CN_TEST_SMTP_SECRET")) << "named by the option";
  EXPECT_FALSE(passed.contains("CN_TEST_WEB_SECRET")) << "named inside the option";
  EXPECT_FALSE(passed.contains("CN_TEST_SAME_AS_ZIP")) << "holding the password";
  EXPECT_TRUE(passed.contains("CN_TEST_PLAIN")) << "a value that only resembles a password";
  EXPECT_TRUE(passed.contains("PATH"));
}

TEST(SharedOptions, ChangesArePublishedForModulesLoadedLater) {
  const std::uint64_t loadAddress = 0x7f0012340000 + static_cast<std::uint64_t>(::getpid());
  // The first number is written as 8 hex digits and the second as 16, then MODULE follows: 0x1234
  // gives 00001234, and 0xABCDEF gives 0000000000ABCDEF.
  EXPECT_EQ(TCrashNoteModuleOptionsEx::areaName(0x1234, 0xABCDEF),
            "00001234"
            "0000000000ABCDEF"
            "MODULE");
  {
    TCrashNoteModuleOptionsEx options(loadAddress);
    // Constructing the options publishes nothing; the area appears only with the first update.
    EXPECT_FALSE(TCrashNoteModuleOptionsEx::readPublished(loadAddress)) << "nothing before the first change";
    options.update([](OptionValues &v) { v.dialogKind = 0; });
    auto published = TCrashNoteModuleOptionsEx::readPublished(loadAddress);
    ASSERT_TRUE(published);
    EXPECT_EQ(published->dialogKind, 0);
  }
  // Destroying the options at the end of the scope removes the area, so it can no longer be read.
  EXPECT_FALSE(TCrashNoteModuleOptionsEx::readPublished(loadAddress)) << "released with the options";
}

// An area for that module of this process as another module would find it:
// a header claiming claimedSize, the options record, then zeros up to length
// (a hole, so that even a huge length costs nothing).
class ForeignArea {
 public:
  // The header is a 32-bit size followed by one byte with the value 1, then the record. Only as
  // many bytes as the length allows are written, so a length of 3 keeps just part of the header.
  // ftruncate fills the rest with zeros without using storage.
  ForeignArea(std::uint64_t loadAddress, std::uint32_t claimedSize, const std::vector<std::uint8_t> &record,
              off_t length)
      : name_("/" + TCrashNoteModuleOptionsEx::areaName(std::uint64_t(::getpid()), loadAddress)) {
    ByteWriter w;
    w.u32(claimedSize);
    w.u8(1);
    w.raw(record);
    const int fd = ::shm_open(name_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, length), 0);
    const auto written = std::min<std::size_t>(w.bytes().size(), std::size_t(length));
    EXPECT_EQ(::write(fd, w.bytes().data(), written), ssize_t(written));
    ::close(fd);
  }
  // The shared memory name is unlinked so that each case, and the next test, starts with nothing
  // under it.
  ~ForeignArea() { ::shm_unlink(name_.c_str()); }

 private:
  std::string name_;
};

TEST(SharedOptions, AnAreaIsReadOnlyAsFarAsItsHeaderAndLengthAgree) {
  const std::uint64_t loadAddress = 0x7f0056780000 + static_cast<std::uint64_t>(::getpid());
  OptionValues values;
  values.dialogKind = 0;
  const auto record = encodeOptions(values);
  // Exact is the size a correct header claims. The reader accepts the area only when the claim is
  // exactly this and the area is at least that long.
  const auto exact = std::uint32_t(kAreaHeaderSize + record.size());
  // 2^40 bytes is a terabyte of holes. Accepting it with an exact claim shows the reader reads
  // only what the header claims, not the whole area.
  const off_t huge = off_t(1) << 40;
  struct AreaCase {
    const char *name;
    std::uint32_t claimedSize;
    off_t length;
    bool accepted;
  };
  for (const AreaCase &c : {
           AreaCase{"header and length agree", exact, exact, true},
           AreaCase{"a huge area whose header claims only the options", exact, huge, true},
           AreaCase{"header claims one byte more than there is", exact + 1, exact, false},
           AreaCase{"header claims the largest size", UINT32_MAX, exact, false},
           AreaCase{"header claims a size that wraps once the header is added", UINT32_MAX - 4, exact, false},
           AreaCase{"a huge area whose header claims the largest size", UINT32_MAX, huge, false},
           AreaCase{"header claims less than itself", kAreaHeaderSize - 1, exact, false},
           AreaCase{"header claims nothing", 0, exact, false},
           AreaCase{"header claims two bytes", 2, exact, false},
           AreaCase{"the area ends inside the header", exact, 3, false},
       }) {
    ForeignArea area(loadAddress, c.claimedSize, record, c.length);
    const auto published = TCrashNoteModuleOptionsEx::readPublished(loadAddress);
    EXPECT_EQ(published.has_value(), c.accepted) << c.name;
    if (published) {
      EXPECT_EQ(published->dialogKind, 0) << c.name;
    }
  }
}

// Reads the area through /dev/shm as a plain file, with none of the reader's checks on mode or
// size.
std::string areaBytes(std::uint64_t loadAddress) {
  std::ifstream in("/dev/shm/" + TCrashNoteModuleOptionsEx::areaName(std::uint64_t(::getpid()), loadAddress),
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SharedOptions, TheAreaHoldsNoPasswordAndIsTheUsersAlone) {
  const std::uint64_t loadAddress = 0x7f00aa550000 + static_cast<std::uint64_t>(::getpid());
  // With umask 0, a create that went by the umask would give the widest mode it asked for, so
  // getting 0600 shows the mode is set explicitly.
  const mode_t previousMask = ::umask(0);
  TCrashNoteModuleOptionsEx options(loadAddress);
  options.update([](OptionValues &v) {
    v.smtpHost = "smtp.loja.com.br";
    v.smtpPassword = "senha-smtp-1";
    v.proxyPassword = "senha-proxy-2";
    v.webPassword = "senha-web-3";
    v.trackerPassword = "senha-bugs-4";
    v.zipPassword = "senha-zip-5";
  });
  ::umask(previousMask);
  // Read as a stranger would: the bytes alone, no reader's checks.
  const std::string bytes = areaBytes(loadAddress);
  const auto inArea = TCrashNoteModuleOptionsEx::optionsInArea(
      std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
  ASSERT_TRUE(inArea);
  EXPECT_EQ(inArea->smtpHost, "smtp.loja.com.br") << "the options are published";
  // withoutSecrets leaves the values equal only when every password field is already empty in the
  // raw area.
  EXPECT_EQ(withoutSecrets(*inArea), *inArea) << "no password in the area";
  struct stat info {};
  ASSERT_EQ(::stat(("/dev/shm/" + TCrashNoteModuleOptionsEx::areaName(std::uint64_t(::getpid()), loadAddress)).c_str(),
                   &info),
            0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "whatever the umask";
  const auto published = TCrashNoteModuleOptionsEx::readPublished(loadAddress);
  ASSERT_TRUE(published);
  EXPECT_EQ(published->smtpHost, "smtp.loja.com.br");
  EXPECT_TRUE(published->smtpPassword.empty());
}

// Whatever lies under the area's name when the options are first published:
// the user's own leftover is replaced; an area others may write is never read.
TEST(SharedOptions, WhatLiesUnderTheNameIsReplacedOrIgnored) {
  const std::uint64_t loadAddress = 0x7f00bb660000 + static_cast<std::uint64_t>(::getpid());
  OptionValues stale;
  stale.dialogKind = 3;
  const auto record = encodeOptions(stale);
  const auto exact = std::uint32_t(kAreaHeaderSize + record.size());
  {
    // ForeignArea creates the leftover as 0600, owned by this user, holding dialogKind 3. The
    // first update must overwrite it rather than reuse it or give up.
    ForeignArea leftover(loadAddress, exact, record, exact);
    TCrashNoteModuleOptionsEx options(loadAddress);
    options.update([](OptionValues &v) { v.dialogKind = 0; });
    const auto published = TCrashNoteModuleOptionsEx::readPublished(loadAddress);
    ASSERT_TRUE(published);
    EXPECT_EQ(published->dialogKind, 0) << "the leftover was replaced";
  }
  ForeignArea shared(loadAddress, exact, record, exact);
  const std::string name = "/" + TCrashNoteModuleOptionsEx::areaName(std::uint64_t(::getpid()), loadAddress);
  const int fd = ::shm_open(name.c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);
  // Once the area is writable by everyone, readPublished must refuse it, even though its header
  // and record are correct.
  ASSERT_EQ(::fchmod(fd, 0666), 0);
  ::close(fd);
  EXPECT_FALSE(TCrashNoteModuleOptionsEx::readPublished(loadAddress)) << "others could have written it";
}

TEST(SharedOptions, APipeOfTheAreasNameDoesNotHoldTheReaderUp) {
  const std::uint64_t loadAddress = 0x7f009abc0000 + static_cast<std::uint64_t>(::getpid());
  const std::string path = "/dev/shm/" + TCrashNoteModuleOptionsEx::areaName(std::uint64_t(::getpid()), loadAddress);
  // A FIFO sits where the area would be. Opening it for reading blocks until a writer appears,
  // which is the case the reader must not wait on forever.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  auto reading = std::async(std::launch::async, [&] { return TCrashNoteModuleOptionsEx::readPublished(loadAddress); });
  const bool answered = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // A reader still waiting is let go by a writer that comes and goes.
  if (!answered) ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
  EXPECT_TRUE(answered);
  // A FIFO yields no options, whether the reader refused it at once or was let go by the writer.
  EXPECT_FALSE(reading.get());
  ::unlink(path.c_str());
}

}  // namespace
