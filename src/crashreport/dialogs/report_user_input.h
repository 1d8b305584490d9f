#pragma once

// Puts what the user typed in a dialog into a finished report text.

#include <QString>

namespace crashnote::dialogs {

// The value of a general-section item ("3.3") replaced; the section's rule
// follows the new longest line. A hidden item leaves the text unchanged.
QString withItemValue(const QString &report, const QString &itemNumber, const QString &value);

// The "Request" section (header text 123) with the steps, placed after the
// other general sections, before the call-stack caption (text 8); a
// request section already there is replaced.
QString withRequestSection(const QString &report, const QString &requestHeader, const QString &callStackCaption,
                           const QString &steps);

}  // namespace crashnote::dialogs
