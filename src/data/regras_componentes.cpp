/*
 * Implements the packaging-item rules that run on Componentes events. Inserting or editing
 * switches the screen to its editing layout, and a new row gets the next six-digit code and fixed
 * defaults. Posting takes the description from the editor, or from the field while controls are
 * disabled; it formats the description and cancels when the description or code is blank. After a
 * post or delete, gravaComponentes sends the change, renumbers a refused inclusion, re-reads the
 * list unless a series storing is alive, and reopens editing for a refused item. Every screen call
 * needs defineTela first.
 */
#include "src/data/colunas.h"
#include "src/data/descricao.h"
#include "src/data/dm.h"
#include "src/data/gravacao.h"
#include "src/data/tela_embalagens.h"
#include "src/data/texto_sql.h"
#include "src/firebird/database_error.h"
#include "src/platform/message_box.h"

#include <stdexcept>

namespace {

// Ends just before the code value, which ComponentesAfterScroll appends as an SQL literal.
const QString kSelectItensAssDoItem = colunas::itensAss().select(QStringLiteral(" where CODIGOCOMP = "));

struct ValorInicial {
  const char16_t *coluna;
  QString valor;
};

// The values of a new item after its code, in the order they are set.
const ValorInicial kValoresIniciais[] = {
    {u"GRUPO", QStringLiteral("EMB")},        {u"UNID", QStringLiteral("un")},
    {u"UNID_VENDA", QStringLiteral("un")},    {u"DIVISORUNID", QStringLiteral("1")},
    {u"USAR_FORMPRECO", QStringLiteral("S")}, {u"FATORCORRECAO", QStringLiteral("1")},
    {u"FATORDILUICAO", QStringLiteral("1")},  {u"DENSIDADE", QStringLiteral("1")},
    {u"GRUPOF", QStringLiteral("N")},         {u"USOCONTINUO", QStringLiteral("N")},
    {u"USAEXCIPIENTE", QStringLiteral("N")},  {u"CONTROLADA", QStringLiteral("Não")},
};

}  // namespace

TelaEmbalagens &TDM::tela() const {
  // Any rule that touches the screen throws here until defineTela has been called.
  if (!tela_) throw std::logic_error("the packaging rules need the screen (TDM::defineTela)");
  return *tela_;
}

void TDM::mostraLayoutEdicao() {
  tela().DesabilitaBotoes();
  tela().LiberaCampos();
  // Focus and typing are given to the description only when the screen reports it reachable.
  if (tela().descricaoAcessivel()) {
    tela().focaDescricao();
    tela().liberaEdicaoDescricao();
  }
}

void TDM::ComponentesBeforeInsert() { mostraLayoutEdicao(); }

void TDM::ComponentesAfterInsert() {
  const std::optional<QString> codigo = proximoCodigo();
  // With no free code left, the new row is cancelled before any field is filled.
  if (!codigo) {
    showMessage(
        QStringLiteral("Todos os códigos de 000001 a 999999 já foram usados. Não é possível incluir "
                       "outra embalagem."));
    Componentes.cancel();
    return;
  }
  Componentes.fieldByName(u"CODIGO").setAsString(*codigo);
  // Each default is written as text, in table order, after CODIGO.
  for (const ValorInicial &inicial : kValoresIniciais)
    Componentes.fieldByName(inicial.coluna).setAsString(inicial.valor);
  if (tela().descricaoAcessivel()) tela().focaDescricao();
}

void TDM::ComponentesBeforeEdit() {
  if (tela().painelComponentesVisivel()) mostraLayoutEdicao();
}

void TDM::ComponentesBeforePost() {
  // While the editors do not follow the list, the fields hold what they would show.
  const bool peloEditor = !Componentes.controlsDisabled();
  const QString descricao =
      FormataDescricao(peloEditor ? tela().textoDescricao() : Componentes.fieldByName(u"COMPONENTE").asString());
  if (peloEditor) tela().defineTextoDescricao(descricao);
  Componentes.fieldByName(u"COMPONENTE").setAsString(descricao);
  const QString codigo = peloEditor ? tela().textoCodigo() : Componentes.fieldByName(u"CODIGO").asString();
  // Checked after formatting, so an empty description or code cancels the whole insert or edit.
  if (descricao.isEmpty() || codigo.isEmpty()) {
    showMessage(QStringLiteral("Descrição e/ou Código em branco. Cadastro será Cancelado."));
    Componentes.cancel();
  }
}

void TDM::ComponentesPostError(const EDatabaseError &failure) { showMessage(failure.message()); }

void TDM::ComponentesAfterPost() {
  tela().BloqueiaCampos();
  tela().HabilitaBotoes();
  // The screen is reset before sending, because a refused item needs gravaComponentes to switch it
  // back to editing.
  gravaComponentes();
}

void TDM::ComponentesAfterCancel() {
  tela().BloqueiaCampos();
  tela().HabilitaBotoes();
}

void TDM::ComponentesBeforeDelete() {
  // The associated items are deleted on the server at once, before the item's own deletion is sent
  // in ComponentesAfterDelete.
  sqlcon1.executeDirect(QStringLiteral("delete from ItensAss where CodigoComp = ") +
                        literalSql(Componentes.fieldByName(u"CODIGO").asString()));
}

void TDM::ComponentesAfterDelete() { gravaComponentes(); }

void TDM::ComponentesAfterScroll() {
  if (gravacoesEmSerie_ > 0) return;  // the move that ends the series reads them
  ItensAss.close();
  // For code 000123 the command becomes the select text followed by literalSql("000123").
  ItensAss.command.setText(kSelectItensAssDoItem + literalSql(Componentes.fieldByName(u"CODIGO").asString()));
  ItensAss.open();
}

void TDM::ComponentesBeforeClose() {
  try {
    // -1 sends with no error limit; any failure is swallowed below.
    Componentes.applyUpdates(-1);
    Componentes.refresh();
  } catch (...) {
    // Closing goes on whatever the database says.
  }
}

void TDM::gravaComponentes() {
  // Cleared first, so the message below reports only this send.
  renumeracao_.reset();
  gravaAlteracoes(
      Componentes, -1, [this] { return renumeraInclusaoRecusada(); }, gravacoesEmSerie_ == 0, u"CODIGO");
  // A refused item is back in editing: so is the screen.
  if (Componentes.isEditing()) {
    mostraLayoutEdicao();
  } else if (renumeracao_) {
    // %1 is the code the item was stored with, and %2 the one that was taken.
    showMessage(QStringLiteral("Item gravado com o código %1, pois o código %2 foi usado por outra estação.")
                    .arg(renumeracao_->second, renumeracao_->first));
  }
}
