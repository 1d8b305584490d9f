/*
 * Applies the editing rules of the description editor and the abbreviated-description editor
 * through callbacks set on them. Entering the description hides the forms picker, normalizes the
 * text with FormataDescricao, selects it all and makes it read-only. Enter normalizes it again and
 * moves the focus on. Leaving it with a code present but no description keeps the focus there and
 * lets the user type. The abbreviation takes the description's length as its typing limit and is
 * filled with the description when it is empty.
 */
#include "src/screen/edicao/regras_descricao.h"

#include "src/data/descricao.h"
#include "src/data_aware/db_edit.h"
#include "src/dataset/client_dataset.h"
#include "src/dataset/data_source.h"
#include "src/platform/message_box.h"
#include "src/screen/edicao/foco_enter.h"
#include "src/screen/edicao/limite_digitacao.h"
#include "src/screen/painel_componentes.h"

#include <QTimer>

// The callbacks capture this, so each handler runs on this object's painel_ and limiteAbreviada_.
RegrasDescricao::RegrasDescricao(TPainelComponentes &painel, TDM &, PortaTela &, QObject *parent)
    : QObject(parent), painel_(painel) {
  painel_.editorDescricao()->onEnter = [this] { DBEdit1Enter(); };
  painel_.editorDescricao()->onKeyPress = [this](QChar tecla) { return DBEdit1KeyPress(tecla); };
  painel_.editorDescricao()->onExit = [this] { DBEdit1Exit(); };
  painel_.editorAbreviada()->onEnter = [this] { DBEdit4Enter(); };
  painel_.editorAbreviada()->onKeyPress = [this](QChar tecla) { return DBEdit4KeyPress(tecla); };
}

// False when the editor has no source, the source has no dataset, or that dataset is not being
// edited.
bool RegrasDescricao::itemEmEdicao() const {
  const ds::DataSource *fonte = painel_.editorDescricao()->dataSource();
  return fonte && fonte->dataSet() && fonte->dataSet()->isEditing();
}

void RegrasDescricao::normalizaDescricao() {
  painel_.editorDescricao()->setText(FormataDescricao(painel_.editorDescricao()->text()));
}

void RegrasDescricao::DBEdit1Enter() {
  painel_.escondeSeletorFormas();
  normalizaDescricao();
  painel_.editorDescricao()->selectAll();
  // While read-only, the limit check in DBEdit1KeyPress is skipped; the empty-description path in
  // DBEdit1Exit is what makes the editor editable again.
  painel_.editorDescricao()->setReadOnly(true);
  // A click places the cursor after the focus came in; the whole text stays selected.
  QTimer::singleShot(0, painel_.editorDescricao(), [editor = painel_.editorDescricao()] {
    // If the focus left before the deferred call runs, nothing is selected; because the editor is
    // the context object, the call is dropped if the editor is destroyed.
    if (editor->hasFocus()) editor->selectAll();
  });
}

// Enter returns true, meaning the key is handled here; any other key returns the result of the
// limit check.
bool RegrasDescricao::DBEdit1KeyPress(QChar tecla) {
  if (ehEnter(tecla)) {
    normalizaDescricao();
    moveFocoAdiante(painel_.editorDescricao());
    return true;
  }
  // kLimiteDescricao is 40, so the limit applies only once the editor is editable.
  return !painel_.editorDescricao()->isReadOnly() && excedeLimite(*painel_.editorDescricao(), tecla, kLimiteDescricao);
}

void RegrasDescricao::DBEdit1Exit() {
  // With no code there is no item that needs a description, so the editor can be left even when it
  // is empty.
  if (painel_.editorCodigo()->text().isEmpty()) return;
  if (painel_.editorDescricao()->text().isEmpty()) {
    showMessage(QStringLiteral("Favor digitar a Descrição do Produto."));
    // The focus goes back first, then read-only is lifted, so the user can type the missing
    // description.
    painel_.editorDescricao()->setFocus(Qt::OtherFocusReason);
    painel_.editorDescricao()->setReadOnly(false);
    return;
  }
  // The text left behind outside an edit is the stored one.
  if (itemEmEdicao()) normalizaDescricao();
}

void RegrasDescricao::DBEdit4Enter() {
  const QString descricao = painel_.editorDescricao()->text();
  // A 25-character description lets the abbreviation reach 25 characters; an empty description
  // gives 0, and DBEdit4KeyPress then skips the check.
  limiteAbreviada_ = int(descricao.size());
  // An abbreviation that is already there is kept; only an empty one is filled.
  if (painel_.editorAbreviada()->text().isEmpty()) painel_.editorAbreviada()->setText(descricao);
}

bool RegrasDescricao::DBEdit4KeyPress(QChar tecla) {
  if (ehEnter(tecla)) {
    moveFocoAdiante(painel_.editorAbreviada());
    return true;
  }
  return limiteAbreviada_ > 0 && excedeLimite(*painel_.editorAbreviada(), tecla, limiteAbreviada_);
}
