/*
 * Turns a stored 32-bit colour code into a QColor. Codes whose top byte is 0xFF name a system
 * colour, which is looked up in the running application's palette. All other codes hold red, green
 * and blue in their low three bytes.
 */
#include "src/platform/delphi_colour.h"

#include <QApplication>
#include <QPalette>

namespace {

QPalette::ColorRole systemColourRole(int number) {
  switch (number) {
    case 5: return QPalette::Base;        // window background
    case 7:                               // menu text
    case 8: return QPalette::WindowText;  // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Mid;  // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;  // button highlight
    case 21: return QPalette::Shadow;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;  // info text
    case 24: return QPalette::ToolTipBase;  // info background
    // Any number without a case of its own falls back to the button colour.
    default: return QPalette::Button;       // button face and the rest
  }
}

}  // namespace

QColor colourFromCode(qint32 code) {
  const quint32 pattern = quint32(code);
  if ((pattern & 0xFF000000u) == 0xFF000000u)
    return QApplication::palette().color(systemColourRole(int(pattern & 0xFFu)));
  // Red is the lowest byte: 0x000080FF gives red 255, green 128 and blue 0.
  return QColor(int(pattern & 0xFF), int((pattern >> 8) & 0xFF), int((pattern >> 16) & 0xFF));
}
