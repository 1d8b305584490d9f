/*
 * Converts stored reports into an XML document. ReportReader walks an entry's lines block by
 * block. logElement turns the leading numbered-item blocks into Group elements under General, and
 * maps the blocks after them, by position, to call stack, modules, processes, assembler and CPU
 * elements. logToXml puts each entry's Log element under a Doc root for writeXml, and
 * writeXmlExport stores that text through replaceOwnFile.
 */
#include "src/crashreport/report/log/xml_export.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"
#include "src/crashreport/report/layout/text_table.h"
#include "src/crashreport/report/log/own_file.h"
#include "src/crashreport/report/log/xml_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace crashnote::report {

namespace {

// Reads a report text block by block: a caption line and its rule, then
// the lines up to the next empty line.
class ReportReader {
 public:
  // index_ is mutable so that the const queries can step past empty lines. It only moves forward,
  // except for skipHeader.
  explicit ReportReader(const QString &entry) : lines_(entry.split(crlf)) {}

  // A block needs a caption line with a line of column rules directly below it.
  bool atBlock() const {
    skipEmpty();
    // The CPU dump's caption stands above two rules side by side.
    return index_ + 1 < lines_.size() && isCaptionLine(lines_.at(index_)) && isColumnRules(lines_.at(index_ + 1));
  }

  // Caption without ":", then the lines of the block; a table's final rule ends it.
  QString takeBlock(QStringList &body) {
    // Callers check atBlock first, because lines_.at needs a caption line at index_. The caption
    // and its rule are skipped, and the body runs to the next empty line or to the end.
    skipEmpty();
    const QString caption = captionOf(lines_.at(index_));
    index_ += 2;
    while (index_ < lines_.size() && !lines_.at(index_).isEmpty()) body += lines_.at(index_++);
    return caption;
  }

  bool nextIsGeneralSection() const {
    // A general section is a block whose first body line, two lines below the caption, reads as a
    // numbered item.
    return atBlock() && index_ + 2 < lines_.size() && readItemLine(lines_.at(index_ + 2));
  }

  QString firstLine() const { return lines_.value(0); }
  // The first line is the header, which logElement reads through firstLine before skipping it.
  void skipHeader() const { index_ = 1; }

 private:
  void skipEmpty() const {
    while (index_ < lines_.size() && lines_.at(index_).isEmpty()) ++index_;
  }

  QStringList lines_;
  mutable qsizetype index_ = 0;
};

XmlElement generalGroup(const QString &caption, const QStringList &body) {
  // The group's ID is the section number of its items, set again by each item line. A line that is
  // not an item continues the previous item's value on a new line, and lines before any item are
  // dropped.
  XmlElement group{QStringLiteral("Group"), {{"ID", {}}, {"Label", caption}}, {}, {}};
  for (const QString &line : body) {
    if (const std::optional<ItemLine> item = readItemLine(line)) {
      group.attributes[0].second = item->sectionNumber();
      group.add({QStringLiteral("Line"),
                 {{"ID", item->number}, {"Label", item->label}, {"Value", readValueLine(item->value)}},
                 {},
                 {}});
    } else if (!group.children.empty()) {
      // attributes[2] is Value, the third attribute in the order the Line element is built with.
      auto &value = group.children.back().attributes[2].second;
      value += crlf + readValueLine(line);
    }
  }
  return group;
}

// Table rows between the header's rule and the closing rule.
QStringList tableRows(const QStringList &body) {
  QStringList rows;
  // body[0] is the header row and body[1] its rule. The rows stop at the closing rule.
  for (qsizetype i = 2; i < body.size() && !isColumnRules(body.at(i)); ++i) rows += body.at(i);
  return rows;
}

XmlElement threadElement(const QString &line) {
  static const QRegularExpression pattern(
      QStringLiteral("^(\\*?)(.*?): [^=]*=(\\d+); [^=]*=([^;]*); [^=]*=([^;]*)(; \\[.*\\])?$"));
  // For example, "*T: a=12; b=N; c=K; [m]" gives an ExceptionThread with ID 12, Priority N, Class
  // K and MainThread True. A line that does not match leaves every capture empty, so the element
  // is a RunningThread whose attributes are empty except MainThread False.
  const QRegularExpressionMatch match = pattern.match(line);
  QString name = QStringLiteral("RunningThread");
  if (match.captured(1) == QStringLiteral("*")) name = QStringLiteral("ExceptionThread");
  return {name,
          {{"ID", match.captured(3)},
           {"Priority", match.captured(4)},
           {"Class", match.captured(5)},
           {"MainThread", match.captured(6).isEmpty() ? "False" : "True"}},
          {},
          {}};
}

XmlElement callStackLine(const QStringList &parts) {
  static const QRegularExpression line(QStringLiteral("^(\\d+)\\[(\\d+)\\]$"));
  // The sixth cell holds the line number and offset as "120[4]", which gives Number 120 and Offset
  // 4.
  const QRegularExpressionMatch position = line.match(parts.at(5));
  return {QStringLiteral("Line"),
          {{"Address", parts.at(0)},
           {"Module", parts.at(1)},
           {"Unit", parts.at(2)},
           {"Class", parts.at(3)},
           {"Procedure", parts.at(4)},
           {"Number", position.captured(1)},
           {"Offset", position.captured(2)}},
          {},
          {}};
}

XmlElement callStack(const QStringList &body) {
  XmlElement stack{QStringLiteral("CallStack"), {}, {}, {}};
  // The rows go to the last thread, or to its calling-thread group when one was opened.
  bool inCallingGroup = false;
  for (const QString &row : tableRows(body)) {
    if (isRuleRow(row)) continue;
    const QStringList parts = tableCells(row);
    // A single cell is a line across the table, that is, a thread line. A thread line whose ID
    // equals the last top-level thread's ID becomes that thread's CallingThread child, and the
    // rows after it go there.
    if (parts.size() == 1) {
      XmlElement thread = threadElement(parts.first());
      // The calling-thread group of a thread follows the thread's own group.
      inCallingGroup =
          !stack.children.empty() && thread.attributes[0].second == stack.children.back().attributes[0].second;
      if (inCallingGroup) {
        thread.name = QStringLiteral("CallingThread");
        stack.children.back().add(std::move(thread));
      } else {
        stack.add(std::move(thread));
      }
      continue;
    }
    // Rows before any thread, or with fewer than six cells, are skipped.
    if (stack.children.empty() || parts.size() < 6) continue;
    XmlElement &thread = stack.children.back();
    XmlElement &group = inCallingGroup ? thread.children.back() : thread;
    group.add(callStackLine(parts));
  }
  return stack;
}

XmlElement rowsAsElements(const QString &listName, const QString &rowName, const QStringList &names,
                          const QStringList &body) {
  XmlElement list{listName, {}, {}, {}};
  for (const QString &row : tableRows(body)) {
    const QStringList parts = tableCells(row);
    XmlElement element{rowName, {}, {}, {}};
    // Missing cells give empty attributes, and cells beyond the names are ignored.
    for (qsizetype i = 0; i < names.size(); ++i) element.attributes.emplace_back(names.at(i), parts.value(i));
    list.add(std::move(element));
  }
  return list;
}

XmlElement assembler(const QStringList &body) {
  // A matching line is an address of 8 to 16 hex digits, two spaces and the command, with an
  // optional comment after two or more spaces and "; ". Any other line keeps only a comment, which
  // is its text without the first character.
  static const QRegularExpression instruction(QStringLiteral("^([0-9A-F]{8,16})  (.*?)(?:  +; (.*))?$"));
  XmlElement element{QStringLiteral("Assembler"), {}, {}, {}};
  for (const QString &line : body) {
    const QRegularExpressionMatch match = instruction.match(line);
    if (match.hasMatch())
      element.add(
          {QStringLiteral("Line"),
           {{"Address", match.captured(1)}, {"Command", match.captured(2).trimmed()}, {"Comment", match.captured(3)}},
           {},
           {}});
    else
      element.add(
          {QStringLiteral("Line"), {{"Address", {}}, {"Command", {}}, {"Comment", line.mid(1).trimmed()}}, {}, {}});
  }
  return element;
}

XmlElement cpu(const QStringList &registers, const QStringList &dump) {
  XmlElement values{QStringLiteral("Registers"), {}, {}, {}};
  // Every NAME: value pair on a register line becomes an attribute named after the register.
  static const QRegularExpression pair(QStringLiteral("([A-Z0-9]+): (\\S+)"));
  for (const QString &line : registers)
    for (const QRegularExpressionMatch &match : pair.globalMatch(line))
      values.attributes.emplace_back(match.captured(1), match.captured(2));

  XmlElement stack{QStringLiteral("Stack"), {}, {}, {}};
  XmlElement memory{QStringLiteral("MemoryDump"), {}, {}, {}};
  static const QRegularExpression dumpLine(
      QStringLiteral("^([0-9A-F]+): ([0-9A-F]+)   ([0-9A-F]+): ((?:[0-9A-F]{2} ){16}) (.{16})$"));
  for (const QString &line : dump) {
    const QRegularExpressionMatch match = dumpLine.match(line);
    // Each dump line holds a stack address and value, then a memory address, 16 hex bytes and
    // their 16 characters. Lines that do not match are skipped.
    if (!match.hasMatch()) continue;
    stack.add({QStringLiteral("Line"), {{"Address", match.captured(1)}, {"Value", match.captured(2)}}, {}, {}});
    memory.add({QStringLiteral("Line"),
                {{"Address", match.captured(3)}, {"Bytes", match.captured(4).trimmed()}, {"Chars", match.captured(5)}},
                {},
                {}});
  }
  return {QStringLiteral("CPU"), {}, {}, {std::move(values), std::move(stack), std::move(memory)}};
}

XmlElement logElement(const QString &entry) {
  ReportReader reader(entry);
  // Version is the header's text after its first space, so "CrashNote 5.0" gives "5.0".
  XmlElement log{QStringLiteral("Log"), {{"Version", reader.firstLine().section(QLatin1Char(' '), 1)}}, {}, {}};
  reader.skipHeader();

  XmlElement &general = log.add({QStringLiteral("General"), {}, {}, {}});
  while (reader.nextIsGeneralSection()) {
    QStringList body;
    const QString caption = reader.takeBlock(body);
    general.add(generalGroup(caption, body));
  }

  // Then, in this order: call stack, modules, processes, assembler, CPU.
  std::vector<QStringList> blocks;
  while (reader.atBlock()) {
    QStringList body;
    reader.takeBlock(body);
    blocks.push_back(body);
  }
  // A missing block gives an empty list, so its element is still added, just without content
  // lines.
  const auto block = [&](std::size_t i) { return i < blocks.size() ? blocks[i] : QStringList(); };
  log.add(callStack(block(0)));
  log.add(rowsAsElements(QStringLiteral("Modules"), QStringLiteral("Module"),
                         {"Handle", "Name", "Description", "Version", "Size", "Modified", "Path"}, block(1)));
  log.add(rowsAsElements(QStringLiteral("Processes"), QStringLiteral("Process"),
                         {"ID", "Name", "Description", "Version", "Memory", "Priority", "Threads", "Path"}, block(2)));
  log.add(assembler(block(3)));
  // The fifth and sixth blocks go to cpu as the register lines and the dump lines.
  log.add(cpu(block(4), block(5)));
  return log;
}

}  // namespace

QString logToXml(const QStringList &entries) {
  XmlElement doc{QStringLiteral("Doc"), {}, {}, {}};
  for (const QString &entry : entries) doc.add(logElement(entry));
  return writeXml(doc);
}

QString xmlExportFileName(const QString &logFilePath, const QString &folder) {
  // "/x/tool_pc1.cnl" with folder "/out" gives "/out/tool_pc1.xml".
  return QDir(folder).filePath(QFileInfo(logFilePath).completeBaseName() + QStringLiteral(".xml"));
}

bool writeXmlExport(const QStringList &entries, const QString &path) {
  return replaceOwnFile(path, [&](QIODevice &file) { return file.write(logToXml(entries).toUtf8()) >= 0; });
}

}  // namespace crashnote::report
