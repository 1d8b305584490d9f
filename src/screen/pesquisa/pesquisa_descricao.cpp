/*
 * Runs the search by description over the packaging panel. The search button shows `Panel9` and
 * disables the window's buttons. Enter in `NomeComponente` formats the text and queries `CompNome`
 * for items of group EMB whose description starts with it. With one match the `Componentes` cursor
 * moves to it at once. With several, the results panel lists them, and Enter or Esc in the grid
 * accepts or leaves through `fechaResultados`, which closes `CompNome` and enables the buttons
 * again. Keys reach these handlers through `eventFilter`, which answers only while the data module
 * still exists.
 */
#include "src/screen/pesquisa/pesquisa_descricao.h"

#include "src/data/colunas.h"
#include "src/data/descricao.h"
#include "src/data/dm.h"
#include "src/data/texto_sql.h"
#include "src/data_aware/db_grid.h"
#include "src/data_aware/key_filter.h"
#include "src/platform/beep.h"
#include "src/platform/message_box.h"
#include "src/platform/win1252.h"
#include "src/screen/formas/painel_forma_far.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/pesquisa/painel_pesquisa.h"
#include "src/screen/pesquisa/painel_resultados.h"
#include "src/screen/porta_tela.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both the main Return key and the keypad Enter count as Enter.
bool ehEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }
bool ehEsc(const QKeyEvent *key) { return key->key() == Qt::Key_Escape; }

// % and _ in the text keep their meaning in the pattern.
QString sqlPesquisa(const QString &inicio) {
  // For "CAIXA" the condition is `COMPONENTE LIKE` plus the literal of "CAIXA%", so every EMB item
  // whose description begins with CAIXA comes back, sorted by description.
  return colunas::compNome().select(QStringLiteral(" where COMPONENTE LIKE ")) + literalSql(inicio + u'%') +
         QStringLiteral(" and GRUPO = 'EMB' order by COMPONENTE");
}

}  // namespace

TPesquisaDescricao::TPesquisaDescricao(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent)
    : QObject(parent),
      c_{painel.botaoPesquisar(), painel.painelPesquisa(), painel.painelResultados(), painel.seletorFormas()},
      tela_(tela),
      dm_(&dm) {
  // The grid is bound once to `CompNome`'s source; each search only replaces that dataset's
  // command.
  c_.PainelPesqComp->GradeCompNomes->setDataSource(&dm_->CompNome.source);
  c_.Panel9->NomeComponente->installEventFilter(this);
  c_.PainelPesqComp->GradeCompNomes->installEventFilter(this);
  connect(c_.BotPesqcomp, &QPushButton::clicked, this, &TPesquisaDescricao::BotPesqcompClick);
  connect(c_.PainelPesqComp->AceitaComp, &QPushButton::clicked, this, &TPesquisaDescricao::AceitaCompClick);
  connect(c_.PainelPesqComp->AbandonaPesqComp, &QPushButton::clicked, this, &TPesquisaDescricao::AbandonaPesqCompClick);
}

bool TPesquisaDescricao::eventFilter(QObject *watched, QEvent *event) {
  // Once the data module is gone, every event passes on untouched.
  if (!dm_) return false;
  const bool texto = watched == c_.Panel9->NomeComponente;
  if (event->type() == QEvent::ShortcutOverride) {
    // Enter and Esc belong to the box and the list, not to the window's shortcuts.
    auto *key = static_cast<QKeyEvent *>(event);
    // Accepting the override delivers the key as a KeyPress to the filtered widget, where the
    // handlers below take it. Returning false lets the event continue.
    if (ehEnter(key) || ehEsc(key)) event->accept();
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  // A character that Windows-1252 cannot hold would reach the database as '?'.
  if (texto && !win1252::canEncode(key->text())) {
    beep();
    // Returning true swallows the key, so the character never reaches the box.
    return true;
  }
  return texto ? NomeComponenteKeyPress(key) : GradeCompNomesKeyPress(key);
}

void TPesquisaDescricao::BotPesqcompClick() {
  c_.PainelFormaFar->hide();
  c_.Panel9->setGeometry(61, 94, 641, 98);
  c_.Panel9->show();
  c_.Panel9->raise();
  tela_.DesabilitaBotoes();
  QLineEdit *nome = c_.Panel9->NomeComponente;
  nome->setEnabled(true);
  // `setFocus` is called only on a visible, enabled box, after the panel has been shown.
  if (nome->isVisible() && nome->isEnabled()) nome->setFocus();
}

bool TPesquisaDescricao::NomeComponenteKeyPress(QKeyEvent *key) {
  if (ehEnter(key)) {
    // A non-empty text is searched. An empty one closes the panel as Esc does, but also puts the
    // focus back on the search button.
    if (!c_.Panel9->NomeComponente->text().isEmpty()) {
      PesquisaDescricao();
      return true;
    }
    tela_.HabilitaBotoes();
    if (c_.BotPesqcomp->isVisible() && c_.BotPesqcomp->isEnabled()) c_.BotPesqcomp->setFocus();
    c_.Panel9->hide();
    return true;
  }
  if (ehEsc(key)) {
    tela_.HabilitaBotoes();
    c_.Panel9->hide();
    return true;
  }
  return false;
}

void TPesquisaDescricao::PesquisaDescricao() {
  QLineEdit *nome = c_.Panel9->NomeComponente;
  // The box is rewritten first, so the query and the "not found" message both use the formatted
  // text.
  nome->setText(FormataDescricao(nome->text()));
  // The dataset is closed before its command is replaced and opened again with the new query.
  dm_->CompNome.close();
  dm_->CompNome.command.setText(sqlPesquisa(nome->text()));
  dm_->CompNome.open();

  // With no match the search panel stays open, so the text can be corrected and Enter pressed
  // again.
  if (dm_->CompNome.isEmpty()) {
    dm_->CompNome.close();
    showMessage(QStringLiteral("Não foi encontrado nenhum componente com a descrição iniciada por \"") + nome->text() +
                QStringLiteral("\"."));
    tela_.HabilitaBotoes();
    return;
  }
  if (dm_->CompNome.recordCount() == 1) {
    // With a single match no list is shown; `Componentes` moves straight to its CODIGO.
    dm_->Componentes.locate(u"CODIGO", dm_->CompNome.fieldByName(u"CODIGO").asString());
    tela_.HabilitaBotoes();
    c_.BotPesqcomp->setVisible(true);
    c_.BotPesqcomp->setEnabled(true);
    c_.BotPesqcomp->setFocus();
    c_.PainelPesqComp->hide();
    c_.Panel9->hide();
    return;
  }
  c_.PainelPesqComp->GradeCompNomes->resizeColumnsToContents();  // whole descriptions, one line each
  c_.PainelPesqComp->setGeometry(107, 80, 598, 321);
  c_.PainelPesqComp->show();
  c_.PainelPesqComp->raise();
  // With the focus in the grid, Enter and Esc go to `GradeCompNomesKeyPress`.
  c_.PainelPesqComp->GradeCompNomes->setFocus();
  c_.Panel9->hide();
}

bool TPesquisaDescricao::GradeCompNomesKeyPress(QKeyEvent *key) {
  if (ehEnter(key)) {
    AceitaCompClick();
    return true;
  }
  if (ehEsc(key)) {
    AbandonaPesqCompClick();
    return true;
  }
  // Any other typed character enables the window's buttons and passes on to the grid.
  if (!typedCharacter(*key).isNull()) tela_.HabilitaBotoes();
  return false;
}

void TPesquisaDescricao::AceitaCompClick() {
  // Takes the CODIGO of the row under the grid's cursor.
  dm_->Componentes.locate(u"CODIGO", dm_->CompNome.fieldByName(u"CODIGO").asString());
  fechaResultados();
}

void TPesquisaDescricao::AbandonaPesqCompClick() { fechaResultados(); }

// Shared by accepting and leaving: both hide the list, close `CompNome` and enable the buttons
// again.
void TPesquisaDescricao::fechaResultados() {
  c_.PainelPesqComp->hide();
  dm_->CompNome.close();
  tela_.HabilitaBotoes();
  // Back to the description of the item under the cursor.
  if (tela_.descricaoAcessivel()) tela_.focaDescricao();
}
