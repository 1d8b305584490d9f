#pragma once

#include <QString>

namespace fb {

// The client library reads statement text, database and library paths as C
// strings, which end at the first NUL: a text holding U+0000 would reach it
// cut short, a different statement or file than the one asked for.
// Throws EDatabaseError "<what> holds a NUL character" so that nothing is sent.
void refuseNul(QStringView text, const QString &what);

}  // namespace fb
