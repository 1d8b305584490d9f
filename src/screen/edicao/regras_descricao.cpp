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

RegrasDescricao::RegrasDescricao(TPainelComponentes &painel, QObject *parent) : QObject(parent), painel_(painel) {
  painel_.DBEdit1->onEnter = [this] { DBEdit1Enter(); };
  painel_.DBEdit1->onKeyPress = [this](QChar tecla) { return DBEdit1KeyPress(tecla); };
  painel_.DBEdit1->onExit = [this] { DBEdit1Exit(); };
  painel_.DBEdit4->onEnter = [this] { DBEdit4Enter(); };
  painel_.DBEdit4->onKeyPress = [this](QChar tecla) { return DBEdit4KeyPress(tecla); };
}

bool RegrasDescricao::itemEmEdicao() const {
  const ds::DataSource *fonte = painel_.DBEdit1->dataSource();
  return fonte && fonte->dataSet() && fonte->dataSet()->isEditing();
}

void RegrasDescricao::normalizaDescricao() { painel_.DBEdit1->setText(FormataDescricao(painel_.DBEdit1->text())); }

void RegrasDescricao::DBEdit1Enter() {
  painel_.escondeSeletorFormas();
  normalizaDescricao();
  painel_.DBEdit1->selectAll();
  painel_.DBEdit1->setReadOnly(true);
  // A click places the cursor after the focus came in; the whole text stays selected.
  QTimer::singleShot(0, painel_.DBEdit1, [editor = painel_.DBEdit1] {
    if (editor->hasFocus()) editor->selectAll();
  });
}

bool RegrasDescricao::DBEdit1KeyPress(QChar tecla) {
  if (ehEnter(tecla)) {
    normalizaDescricao();
    moveFocoAdiante(painel_.DBEdit1);
    return true;
  }
  return !painel_.DBEdit1->isReadOnly() && excedeLimite(*painel_.DBEdit1, tecla, kLimiteDescricao);
}

void RegrasDescricao::DBEdit1Exit() {
  if (painel_.DBEdit50->text().isEmpty()) return;
  if (painel_.DBEdit1->text().isEmpty()) {
    showMessage(QStringLiteral("Favor digitar a Descrição do Produto."));
    painel_.DBEdit1->setFocus(Qt::OtherFocusReason);
    painel_.DBEdit1->setReadOnly(false);
    return;
  }
  // The text left behind outside an edit is the stored one.
  if (itemEmEdicao()) normalizaDescricao();
}

void RegrasDescricao::DBEdit4Enter() {
  const QString descricao = painel_.DBEdit1->text();
  limiteAbreviada_ = int(descricao.size());
  if (painel_.DBEdit4->text().isEmpty()) painel_.DBEdit4->setText(descricao);
}

bool RegrasDescricao::DBEdit4KeyPress(QChar tecla) {
  if (ehEnter(tecla)) {
    moveFocoAdiante(painel_.DBEdit4);
    return true;
  }
  return limiteAbreviada_ > 0 && excedeLimite(*painel_.DBEdit4, tecla, limiteAbreviada_);
}
