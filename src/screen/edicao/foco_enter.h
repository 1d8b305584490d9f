#pragma once

#include <QChar>

class BoundEditor;
class QWidget;

// Moves the focus from `de` to the next control in tab order that is visible,
// enabled and a tab stop, wrapping round after the last, as Tab does.
void moveFocoAdiante(QWidget *de);

// Enter in `editor` is swallowed and moves the focus on; every other key
// goes on to the editor.
void avancaComEnter(BoundEditor &editor, QWidget *widget);

// The key Enter, as the editors receive it.
bool ehEnter(QChar tecla);
