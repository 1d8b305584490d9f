#pragma once

#include <QChar>

class QKeyEvent;

namespace ds {
class Field;
}

// The character a key puts into the text; none for control keys and chords
// with Ctrl, which are commands.
QChar typedCharacter(const QKeyEvent &event);

// Whether a typed character may go into an editor of `field`: numeric columns
// take only what can make a number with the dataset's decimal separator, and
// no column takes a character that Windows-1252 cannot store.
bool acceptsCharacter(const ds::Field &field, QChar decimalSeparator, QChar character);

// Numbers are shown to the right.
bool isNumeric(const ds::Field &field);
