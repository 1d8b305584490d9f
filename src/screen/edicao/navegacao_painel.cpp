/*
 * Wires up the keyboard and navigator behaviour of the panel's editors. Enter moves the focus on
 * from most of them. A navigator click, or entering the volume editor, hides the shapes selector.
 * Escape is held back for an editor that has text pending. All of this is set up by handlers in
 * the constructor, and the object keeps only a reference to the panel, so the panel must outlive
 * it.
 */
#include "src/screen/edicao/navegacao_painel.h"

#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_memo.h"
#include "src/data_aware/db_navigator.h"
#include "src/screen/edicao/foco_enter.h"
#include "src/screen/painel_componentes.h"

#include <QKeyEvent>

NavegacaoPainel::NavegacaoPainel(TPainelComponentes &painel, TDM &, PortaTela &, QObject *parent)
    : QObject(parent), painel_(painel) {
  // DBEdit1 and DBEdit4 have rules of their own; Enter in the sale price does nothing.
  for (TDBEdit *editor :
       {painel_.editorCodigo(), painel_.editorCusto(), painel_.editorMultiplicador(), painel_.editorDivisor(),
        painel_.editorEstoqueMinimo(), painel_.editorEstoqueMaximo(), painel_.editorCustoFixo(),
        painel_.editorUnidade(), painel_.editorFormas(), painel_.editorVolume()})
    avancaComEnter(*editor, editor);
  // The technical-sheet memo also moves the focus on with Enter, so that key never reaches it as a
  // line break.
  avancaComEnter(*painel_.editorFichaTecnica(), painel_.editorFichaTecnica());
  // Only the BoundEditor widgets among the panel's descendants are filtered, and eventFilter
  // relies on this when it casts `watched`.
  for (QWidget *editor : painel_.findChildren<QWidget *>())
    if (dynamic_cast<BoundEditor *>(editor)) editor->installEventFilter(this);
  painel_.navegador()->onClick = [this](NavigateButton botao) { DBNavigator1Click(botao); };
  painel_.editorVolume()->onEnter = [this] { DBEdit7Enter(); };
}

void NavegacaoPainel::DBNavigator1Click(NavigateButton) { painel_.escondeSeletorFormas(); }

void NavegacaoPainel::DBEdit7Enter() { painel_.escondeSeletorFormas(); }

bool NavegacaoPainel::eventFilter(QObject *watched, QEvent *event) {
  // The window's Escape shortcut would take the key before the editor could put its text back.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
      dynamic_cast<BoundEditor *>(watched)->hasPendingText())
    event->accept();
  // The filter never consumes the event itself; the event always goes on to its target.
  return QObject::eventFilter(watched, event);
}
