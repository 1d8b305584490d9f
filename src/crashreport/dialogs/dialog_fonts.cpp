/*
 * Picks the dialog fonts by the locale's script: one family set at 8 points for Latin script,
 * another at 10 points otherwise. Bold derives from text, fixed gets a monospace hint, and link is
 * underlined.
 */
#include "src/crashreport/dialogs/dialog_fonts.h"

namespace crashnote::dialogs {

DialogFonts dialogFonts(const QLocale &locale) {
  const bool western = locale.script() == QLocale::LatinScript;
  DialogFonts fonts;
  fonts.text = western ? QFont(QStringLiteral("Verdana"), 8) : QFont(QStringLiteral("MS Sans Serif"), 10);
  fonts.bold = fonts.text;
  fonts.bold.setBold(true);
  fonts.fixed = western ? QFont(QStringLiteral("Lucida Console"), 8) : QFont(QStringLiteral("Courier New"), 10);
  fonts.fixed.setStyleHint(QFont::Monospace);
  fonts.link = western ? QFont(QStringLiteral("Tahoma"), 8) : fonts.text;
  fonts.link.setUnderline(true);
  return fonts;
}

}  // namespace crashnote::dialogs
