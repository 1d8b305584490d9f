#pragma once

// The parts of a report text that the detailed dialog's pages show: taken
// from the text itself, so the pages always show what is stored and sent.

#include <QString>
#include <QStringList>
#include <vector>

namespace crashnote::dialogs {

struct ReportTable {
  struct Row {
    QStringList cells;
    bool threadLine = false;  // a call-stack row naming the thread of the rows below
  };
  QStringList columns;
  std::vector<Row> rows;
};

struct ReportPages {
  QString general;  // general sections with the custom and request sections
  ReportTable callStack;
  ReportTable modules;
  ReportTable processes;
  QString assembler;
  QString cpu;
};

struct PageCaptions {
  QString callStack;  // text 8
  QString modules;    // text 10
  QString processes;  // text 12
  QString assembler;  // text 14
  QString registers;  // text 141
};

ReportPages splitReport(const QString &report, const PageCaptions &captions);

// A table laid out by the report: caption, rules, header row, rows.
ReportTable parseTable(const QString &tableText);

}  // namespace crashnote::dialogs
