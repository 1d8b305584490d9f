#pragma once

#include <QFont>
#include <QLocale>

namespace crashnote::dialogs {

// The reporter's fonts: Verdana, Lucida Console and Tahoma where the
// system's language is written in the Western (Latin) script, else
// MS Sans Serif with Courier New. fontconfig substitutes what is missing.
struct DialogFonts {
  QFont text;
  QFont bold;
  QFont fixed;
  QFont link;
};

DialogFonts dialogFonts(const QLocale &locale = QLocale::system());

}  // namespace crashnote::dialogs
