/*
 * Gives the screens' widgets a fixed look: fonts sized in pixels, single palette colours, bevelled
 * panels, navy title bars, and buttons that never take the focus.
 */
#include "src/platform/widget_look.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

QFont fontPixels(const QString &family, int pixels, bool bold) {
  QFont font(family);
  // The size is set in pixels, not points, so the text keeps its height whatever the screen's
  // resolution.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  // The palette is copied, changed in one role and set back, so the widget keeps all its other
  // colours.
  widget->setPalette(palette);
}

void framePanel(QFrame *panel, QFrame::Shadow shadow) {
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(shadow);
  // Without auto-fill, the panel's background colour would not be painted.
  panel->setAutoFillBackground(true);
}

QLabel *titleBar(QWidget *panel, const QString &name, const QString &text, const QFont &font, const QRect &geometry) {
  auto *title = new QLabel(text, panel);
  title->setObjectName(name);
  title->setAlignment(Qt::AlignCenter);
  title->setAutoFillBackground(true);
  title->setFont(font);
  setColour(title, QPalette::Window, QColor(0, 0, 128));
  setColour(title, QPalette::WindowText, Qt::white);
  title->setGeometry(geometry);
  return title;
}

QPushButton *unfocusedButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry) {
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  // With NoFocus, neither a click nor Tab can move the focus onto the button.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}
