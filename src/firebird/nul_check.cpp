/*
 * Throws when the text holds U+0000 anywhere, before any of it reaches the client.
 */
#include "src/firebird/nul_check.h"

#include "src/firebird/database_error.h"

namespace fb {

void refuseNul(QStringView text, const QString &what) {
  if (text.contains(QChar(0))) throw EDatabaseError(what + QStringLiteral(" holds a NUL character"));
}

}  // namespace fb
