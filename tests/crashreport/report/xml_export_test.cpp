/*
 * Covers the XML side of the log: the element writer's indentation and attribute escaping, then a
 * full export. Two report texts are joined into log form, split back and written to a file. The
 * file is checked with xmllint and searched for the groups, thread lists, modules, disassembly,
 * registers and stack words the reports held.
 */
#include "src/crashreport/report/log/xml_export.h"

#include "src/crashreport/report/log/log_entries.h"
#include "src/crashreport/report/log/xml_writer.h"
#include "tests/crashreport/report/sample_report.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace crashnote::report;

// Quote, ampersand, apostrophe and angle brackets become three-digit decimal references, as do CR,
// LF and é (233); the control character 0x01 becomes a space. Children are indented two spaces per
// level, and elements without children close themselves.
TEST(XmlWriter, LayoutAndAttributeReferences) {
  XmlElement root{"Doc", {}, {}, {}};
  XmlElement &log = root.add({"Log", {{"Version", "6.0.6"}}, {}, {}});
  log.add({"Line", {{"Value", QStringLiteral("a\"b&c'<d>\x01\r\n") + QChar(0xE9)}}, {}, {}});
  EXPECT_EQ(writeXml(root).toStdString(),
            "<Doc>\r\n"
            "  <Log Version=\"6.0.6\">\r\n"
            "    <Line Value=\"a&#034;b&#038;c&#039;&#060;d&#062; &#013;&#010;&#233;\"/>\r\n"
            "  </Log>\r\n"
            "</Doc>\r\n");
}

TEST(XmlExport, TwoEntriesAreWellFormedAndCarryTheirParts) {
  ReportInput input = sampleInput();
  // A zeroed CPU context and an empty memory dump make the register and stack-word values all
  // zeros.
  input.exceptionContext = CpuContext{};
  ReportFacts facts = sampleFacts();
  facts.memoryDump = MemoryDump{};
  const QString first = formatReport(input, facts).text;
  // With no report flags the second report lacks the module, process and assembler tables.
  input.options.reportFlags = 0;
  const QString second = formatReport(input, facts).text;
  // Joining and splitting must give back exactly two entries before they are exported.
  const QStringList entries = splitLogText(joinLogEntries({logEntryFromReport(first), logEntryFromReport(second)}));
  ASSERT_EQ(entries.size(), 2);

  QTemporaryDir folder;
  // The export takes the log's base name, swaps its extension for .xml and places it in the given
  // folder.
  const QString path = xmlExportFileName("/home/ana/CrashNote/veldorin.cnl", folder.path());
  EXPECT_EQ(path, folder.filePath("veldorin.xml"));
  ASSERT_TRUE(writeXmlExport(entries, path));

  QProcess xmllint;
  xmllint.start("xmllint", {"--noout", path});
  ASSERT_TRUE(xmllint.waitForFinished());
  EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string xml = file.readAll().toStdString();
  const auto count = [&](const std::string &needle) {
    std::size_t n = 0;
    // Searching again from one past each hit also counts overlapping occurrences.
    for (std::size_t at = xml.find(needle); at != std::string::npos; at = xml.find(needle, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<Log Version=\"6.0.6\">"), 2u);
  EXPECT_NE(xml.find("      <Group ID=\"2\" Label=\"Exception\">\r\n"
                     "        <Line ID=\"2.1\" Label=\"Date\" Value=\"Sun, 1 Mar 2026 09:01:05 -0300\"/>\r\n"),
            std::string::npos);
  // The privileges value spans two lines, so its CRLF is escaped inside the attribute.
  EXPECT_NE(xml.find("<Line ID=\"3.5\" Label=\"Privileges\" Value=\"CAP_CHOWN                       - OFF"
                     "&#013;&#010;CAP_KILL                        - ON\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<Line ID=\"8.1\" Label=\"\" Value=\"Opened the screen\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<ExceptionThread ID=\"100\" Priority=\"0\" Class=\"\" MainThread=\"True\">\r\n"
                     "        <Line Address=\"0000000000401A2B\" Module=\"veldorin\" Unit=\"screen.cpp\" "
                     "Class=\"Packaging\" Procedure=\"save\" Number=\"120\" Offset=\"4\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<RunningThread ID=\"101\" Priority=\"??\" Class=\"Worker\" MainThread=\"False\">"),
            std::string::npos);
  EXPECT_NE(xml.find("<Module Handle=\"00007F0000000000\" Name=\"libc.so.6\" Description=\"\" Version=\"2.36\" "
                     "Size=\"1922136\" Modified=\"2026-01-15 08:30:00\" Path=\"/usr/lib/x86_64-linux-gnu\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<Process ID=\"1\" Name=\"init\""), std::string::npos);
  EXPECT_NE(xml.find("<Line Address=\"0000000000401A2B\" Command=\"mov eax, dword ptr [rbx]\" "
                     "Comment=\"&#060;-- EXCEPTION\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<Registers RAX=\"0000000000000000\" RDI=\"0000000000000000\""), std::string::npos);
  // Thirteen leading zeros match only addresses below 0x1000, which leaves out the 0x401A2B lines
  // of the call stack and assembler.
  EXPECT_EQ(count("<Line Address=\"0000000000000"), 16u);  // stack words of the first entry
  EXPECT_NE(xml.find("Bytes=\"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\" Chars=\"................\""),
            std::string::npos);
  // The second entry has no tables beyond the call stack.
  EXPECT_NE(xml.find("    <Modules/>\r\n    <Processes/>\r\n    <Assembler/>\r\n"), std::string::npos);
}
