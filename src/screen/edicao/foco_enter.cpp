/*
 * Moves the focus on when Enter is pressed, the way Tab does, by hooking a key handler into a
 * bound editor.
 */
#include "src/screen/edicao/foco_enter.h"

#include "src/data_aware/bound_editor.h"

#include <QWidget>

void moveFocoAdiante(QWidget *de) {
  // The walk follows the focus chain until it comes back to `de`; if no other widget qualifies,
  // the focus stays where it is.
  for (QWidget *proximo = de->nextInFocusChain(); proximo != de; proximo = proximo->nextInFocusChain()) {
    // The window check skips widgets of other windows that share the same focus chain.
    if (proximo->window() == de->window() && (proximo->focusPolicy() & Qt::TabFocus) && proximo->isVisible() &&
        proximo->isEnabled()) {
      proximo->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool ehEnter(QChar tecla) { return tecla == u'\r'; }

void avancaComEnter(BoundEditor &editor, QWidget *widget) {
  editor.onKeyPress = [widget](QChar tecla) {
    if (!ehEnter(tecla)) return false;
    moveFocoAdiante(widget);
    return true;
  };
}
