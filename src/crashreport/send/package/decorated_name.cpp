#include "src/crashreport/send/package/decorated_name.h"

namespace crashnote::send {

namespace {

constexpr qsizetype kComputerNameLength = 15;

// A cut never splits a character made of two UTF-16 units.
QString computerNamePart(const QString &computerName) {
  QString part = computerName.left(kComputerNameLength);
  if (!part.isEmpty() && part.back().isHighSurrogate()) part.chop(1);
  return part;
}

// The name ends up as a file name beside the log; a host name may hold
// anything but a zero byte.
QString fitForFileName(QString text) {
  for (QChar &c : text)
    if (c.unicode() < 32 || c == QLatin1Char('/')) c = QLatin1Char('_');
  return text;
}

}  // namespace

QString decoratedAttachmentName(const QString &path, const NameDecoration &decoration) {
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const qsizetype baseEnd = dot > 0 ? dot : name.size();
  QString base = name.left(baseEnd);
  if (decoration.sendFlags & flags::sendNamesWithComputer)
    base += QStringLiteral("__") + fitForFileName(computerNamePart(decoration.computerName));
  if (decoration.sendFlags & flags::sendNamesWithTime)
    base += QStringLiteral("__") + decoration.exceptionTime.toString(QStringLiteral("yyyyMMddHHmmss"));
  return base + name.mid(baseEnd);
}

}  // namespace crashnote::send
