/*
 * Checks decoratedAttachmentName, which keeps only the file name of a path and, as the send flags
 * ask, inserts "__" plus the computer name and "__" plus the local time as yyyyMMddhhmmss before
 * the extension. Cases cover both, either or neither flag, dotted folders and names, a cut
 * computer name, and characters that cannot stand in a file name.
 */
#include "src/crashreport/send/package/decorated_name.h"

#include <gtest/gtest.h>

namespace crashnote::send {
namespace {

TEST(PackageDecoratedName, ComputerAndTimeGoBeforeTheExtensionAsTheFlagsAsk) {
  const QDateTime afternoon(QDate(2024, 1, 31), QTime(17, 45, 2));
  // Single-digit month, hour and minute, which must come out zero-padded as 20240304090503.
  const QDateTime morning(QDate(2024, 3, 4), QTime(9, 5, 3));
  // Both naming flags; the case with 0xFF | both shows that other bits set beside them change
  // nothing.
  const std::uint16_t both = flags::sendNamesWithComputer | flags::sendNamesWithTime;
  const struct {
    QString path;
    std::uint16_t sendFlags;
    // FARMACIA-BALCAO-02 has 18 characters and keeps its first 15; a surrogate pair that would
    // straddle the 15th unit is dropped whole, leaving 14.
    QString computer;
    QDateTime time;
    QString expected;
  } cases[] = {
      {"/tmp/cn/BugReport.zip", both, "PC01", afternoon, "BugReport__PC01__20240131174502.zip"},
      {"/tmp/cn/BugReport.zip", flags::sendNamesWithComputer, "PC01", afternoon, "BugReport__PC01.zip"},
      {"/tmp/cn/BugReport.zip", flags::sendNamesWithTime, "PC01", afternoon, "BugReport__20240131174502.zip"},
      {"/tmp/cn/BugReport.zip", 0x51, "PC01", afternoon, "BugReport.zip"},
      {"Screenshot.png", 0xFF | both, "PC01", morning, "Screenshot__PC01__20240304090503.png"},
      // The extension starts at the last dot of the name, never in a folder.
      {"/home/ana/relatorios.2024/README", both, "PC01", afternoon, "README__PC01__20240131174502"},
      {"/tmp/archive.tar.gz", flags::sendNamesWithComputer, "PC01", afternoon, "archive.tar__PC01.gz"},
      {"/tmp/name.", flags::sendNamesWithComputer, "PC01", afternoon, "name__PC01."},
      {"/home/ana/.profile", flags::sendNamesWithComputer, "PC01", afternoon, ".profile__PC01"},
      {"/home/ana/.config.ini", flags::sendNamesWithComputer, "PC01", afternoon, ".config__PC01.ini"},
      // At most 15 characters of the computer name, whole characters only.
      {"Program.cnl", flags::sendNamesWithComputer, "FARMACIA-BALCAO-02", afternoon, "Program__FARMACIA-BALCAO.cnl"},
      {"Program.cnl", flags::sendNamesWithComputer, "BALCÃO-Ç", afternoon, "Program__BALCÃO-Ç.cnl"},
      {"Program.cnl", flags::sendNamesWithComputer, QString("ABCDEFGHIJKLMN") + QChar(0xD83D) + QChar(0xDE00),
       afternoon, "Program__ABCDEFGHIJKLMN.cnl"},
      // The name becomes a file name beside the log.
      {"Program.cnl", flags::sendNamesWithComputer, "../etc/x\ty", afternoon, "Program__.._etc_x_y.cnl"},
  };
  // The braces build the naming options from the flags, the computer name and the time, in that
  // order.
  for (const auto &c : cases)
    EXPECT_EQ(decoratedAttachmentName(c.path, {c.sendFlags, c.computer, c.time}), c.expected)
        << c.path.toStdString() << " flags " << c.sendFlags;
}

}  // namespace
}  // namespace crashnote::send
