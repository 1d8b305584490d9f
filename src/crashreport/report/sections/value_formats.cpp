/*
 * Turns report input values into the text the report sections print: names with descriptions,
 * quoted parameters, exception class and message, padded IPv4 addresses, memory and disk sizes,
 * privilege lines and per-adapter lists. Each function converts only its arguments, except
 * gigabytes, which also reads the workstation locale.
 */
#include "src/crashreport/report/sections/value_formats.h"

#include "src/crashreport/report/layout/hex.h"
#include "src/crashreport/report/layout/line_break.h"

#include <cmath>
#include <QFileInfo>
#include <QLocale>

namespace crashnote::report {

QString nameWithDescription(const QString &fileName, const QString &description) {
  // An empty description gives the bare file name, with no empty " - ()" after it.
  if (description.isEmpty()) return fileName;
  return fileName + QStringLiteral(" - (") + description + QLatin1Char(')');
}

QString quotedParameters(const QStringList &parameters) {
  QStringList quoted;
  for (const QString &parameter : parameters) quoted += QLatin1Char('"') + parameter + QLatin1Char('"');
  // An empty parameter list gives an empty string.
  return quoted.join(QLatin1Char(' '));
}

QString exceptionClassName(const ExceptionInput &exception) {
  return exception.className.isEmpty() ? QStringLiteral("Unknown exception type") : exception.className;
}

QString reportMessage(const ExceptionInput &exception, const QString &exceptionModuleName) {
  QString message;
  if (exception.accessViolation) {
    const QString access = exception.accessViolation->write ? QStringLiteral("Write") : QStringLiteral("Read");
    const QString accessed = hex64(exception.accessViolation->accessedAddress);
    if (exceptionModuleName.isEmpty())
      message = QStringLiteral("Access violation at address %1. %2 of address %3")
                    .arg(hex64(exception.address), access, accessed);
    else
      message = QStringLiteral("Access violation at address %1 in module '%2'. %3 of address %4")
                    .arg(hex64(exception.address), exceptionModuleName, access, accessed);
  } else if (!exception.message) {
    message = QStringLiteral("Unknown error message.");
  } else {
    message = *exception.message;
  }
  // A non-empty message gets a full stop only when it lacks one, so "Disk full" becomes "Disk
  // full.". The access-violation text ends in an address, so it always gets one, and an empty
  // message stays empty.
  if (!message.isEmpty() && !message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
  return message;
}

QString threeDigitAddress(const QString &address) {
  const QStringList parts = address.split(QLatin1Char('.'));
  if (parts.size() != 4) return address;
  QStringList padded;
  for (const QString &part : parts) padded += part.rightJustified(3, QLatin1Char('0'));
  return padded.join(QLatin1Char('.'));
}

QString megabytes(std::uint64_t bytes) {
  // llround rounds halves away from zero, so 1572864 bytes, which is 1.5 MiB, print as "2 Mb".
  return QStringLiteral("%1 Mb").arg(std::llround(double(bytes) / (1024.0 * 1024.0)));
}

QString gigabytes(std::uint64_t bytes) {
  QString number = QString::number(double(bytes) / (1024.0 * 1024.0 * 1024.0), 'f', 2);
  while (number.endsWith(QLatin1Char('0'))) number.chop(1);
  if (number.endsWith(QLatin1Char('.'))) number.chop(1);
  // The workstation's own decimal separator, as the program writes numbers.
  number.replace(QLatin1Char('.'), QLocale().decimalPoint());
  return number + QStringLiteral(" Gb");
}

QString privilegeLines(const std::vector<Privilege> &privileges) {
  QStringList lines;
  for (const Privilege &privilege : privileges)
    lines +=
        privilege.name.leftJustified(31) + (privilege.enabled ? QStringLiteral(" - ON") : QStringLiteral(" - OFF"));
  return lines.join(crlf);
}

QString perAdapter(const QStringList &values) {
  QString text;
  for (const QString &value : values) text += value + QStringLiteral(" - ");
  // Removes the trailing " - " only when at least one value was added, so an empty list stays
  // empty.
  text.chop(3 * !values.isEmpty());
  return text;
}

}  // namespace crashnote::report
