#pragma once

// The name under which a file is attached: its own name, marked with the
// computer and the moment of the exception when the send flags ask for it.

#include "src/crashreport/config/option_values.h"

#include <cstdint>
#include <QDateTime>
#include <QString>

namespace crashnote::send {

struct NameDecoration {
  std::uint16_t sendFlags = 0;
  QString computerName;
  QDateTime exceptionTime;  // local time
};

// The file name of `path` without its folder; the computer name (at most 15
// characters) and then the exception time as yyyymmddhhnnss, each after
// "__", go before the extension, which starts at the last dot. A name
// without a dot, or whose only dot starts it (".profile"), has no extension.
QString decoratedAttachmentName(const QString &path, const NameDecoration &decoration);

}  // namespace crashnote::send
