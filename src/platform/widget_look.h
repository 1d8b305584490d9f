#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPalette>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
class QRect;

// Fonts asked for by name and pixel height, as the screens give them;
// fontconfig stands in for a face the machine lacks.
QFont fontPixels(const QString &family, int pixels, bool bold = false);

// Sets one colour of a widget's palette.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

// The look of the screens' panels: a bevelled frame filled with its
// background colour.
void framePanel(QFrame *panel, QFrame::Shadow shadow);

// A panel's title bar: its text centred, in white on navy.
QLabel *titleBar(QWidget *panel, const QString &name, const QString &text, const QFont &font, const QRect &geometry);

// A button of a panel that never takes the focus: the panel's editor or grid
// keeps it, so that its keys answer for the panel.
QPushButton *unfocusedButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
