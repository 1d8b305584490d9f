/*
 * Decides whether a typed key would push a line edit past a character limit, counting the
 * selection as already replaced.
 */
#include "src/screen/edicao/limite_digitacao.h"

#include <QLineEdit>

bool excedeLimite(const QLineEdit &editor, QChar tecla, int limite) {
  if (tecla.unicode() < 0x20 || tecla.unicode() == 0x7f) return false;  // control keys type nothing
  // Selected text will be replaced by the key: with limite 10, a 10-character text with 3
  // characters selected counts as 7, so the key is accepted.
  return editor.text().size() - editor.selectedText().size() >= limite;
}
