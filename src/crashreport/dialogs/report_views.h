#pragma once

// The detailed dialog's views of the report: a read-only rich-text view and
// a list view per table.

#include "src/crashreport/dialogs/report_pages.h"

#include <QFont>
#include <span>

class QTextEdit;
class QTreeWidget;

namespace crashnote::dialogs {

// Captions in one colour, labels and values in others, in the fixed font.
QTextEdit *makeTextView(const QString &text, const QFont &fixedFont);

// The table's columns with the given widths (missing ones keep Qt's).
QTreeWidget *makeListView(const ReportTable &table, std::span<const int> widths);

}  // namespace crashnote::dialogs
