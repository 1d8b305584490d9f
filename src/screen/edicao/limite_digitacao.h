#pragma once

#include <QChar>

class QLineEdit;

// Whether typing `tecla` into `editor` would make its text longer than
// `limite` characters. Only typing is limited: a longer text already shown
// stays whole, where a Qt maximum length would cut it.
bool excedeLimite(const QLineEdit &editor, QChar tecla, int limite);
