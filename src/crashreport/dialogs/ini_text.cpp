/*
 * Converts between INI text and IniSections. Parsing files lines that come before any header under
 * the empty section name and keeps the last value of a repeated key; writing emits sections and
 * keys in map order with CRLF line ends.
 */
#include "src/crashreport/dialogs/ini_text.h"

#include "src/crashreport/report/layout/line_break.h"

#include <QStringList>

namespace crashnote::dialogs {

IniSections parseIni(const QString &text) {
  IniSections sections;
  QString current;
  // Splitting on LF and trimming also removes the CR of CRLF files.
  for (QString line : text.split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      current = line.mid(1, line.size() - 2).trimmed();
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Skips lines with no '=', an empty key (e.g. "=x") and lines starting with ';'.
    if (equals <= 0 || line.startsWith(QLatin1Char(';'))) continue;
    sections[current][line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
  }
  return sections;
}

QString writeIni(const IniSections &sections) {
  QString text;
  for (const auto &[section, keys] : sections) {
    text += QLatin1Char('[') + section + QLatin1Char(']') + report::crlf;
    for (const auto &[key, value] : keys) text += key + QLatin1Char('=') + value + report::crlf;
    text += report::crlf;
  }
  return text;
}

}  // namespace crashnote::dialogs
