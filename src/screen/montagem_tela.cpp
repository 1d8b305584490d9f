/*
 * Assembles the packaging screen and serves as the PortaTela that the controllers and the data
 * module's rules use. The constructor places the panel in the window. ligaAosDados registers this
 * screen with the data module, binds the panel to the packaging items and creates every
 * controller, so it needs an existing data module. The remaining methods switch or read the
 * panel's editors and buttons and pass resources and help through from the window. Help stays
 * inert until defineAjuda supplies it.
 */
#include "src/screen/montagem_tela.h"

#include "src/data/dm.h"
#include "src/data_aware/db_edit.h"
#include "src/screen/edicao/navegacao_painel.h"
#include "src/screen/edicao/regras_descricao.h"
#include "src/screen/especificacoes/especificacoes_cq.h"
#include "src/screen/formas/seletor_formas.h"
#include "src/screen/formas/tabela_embalagens.h"
#include "src/screen/itens_assoc/itens_associados.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/pesquisa/pesquisa_descricao.h"
#include "src/screen/precos/regras_precos.h"
#include "src/screen/ultima_compra/ultima_compra.h"

#include <QPushButton>

namespace {

// The fold creates the controllers in the listed order, each with the panel as its Qt parent, so
// the panel deletes them along with itself.
template <class... Controladores>
void criaControladores(TPainelComponentes &painel, TDM &dm, PortaTela &tela) {
  (new Controladores(painel, dm, tela, &painel), ...);
}

}  // namespace

MontagemTela::MontagemTela(QWidget &janela, RecursosJanela recursos)
    : QObject(&janela), painel_(new TPainelComponentes(&janela)), recursos_(std::move(recursos)) {}

void MontagemTela::ligaAosDados(TDM &dm) {
  dm.defineTela(this);
  painel_->ligaAosDados(&dm.Componentes.source);
  // Every controller of the panel, one per folder of the screen's functions
  // (a side panel brings its own); later ones see the panel's events first.
  criaControladores<TPesquisaDescricao, TSeletorFormas, TTabelaEmbalagens, RegrasDescricao, NavegacaoPainel,
                    RegrasPrecos, TUltimaCompra, TEspecificacoesCQ, TItensAssociados>(*painel_, dm, *this);
}

void MontagemTela::comutaBotoes(bool habilitados) {
  for (QPushButton *botao : painel_->botoesPrincipais()) botao->setEnabled(habilitados);
}

void MontagemTela::comutaCampos(bool habilitados) {
  // The description editor is enabled in both layouts; only the listed fields follow the flag.
  painel_->editorDescricao()->setEnabled(true);
  for (QWidget *editor : painel_->camposComutados()) editor->setEnabled(habilitados);
}

void MontagemTela::DesabilitaBotoes() { comutaBotoes(false); }

void MontagemTela::HabilitaBotoes() { comutaBotoes(true); }

void MontagemTela::BloqueiaCampos() { comutaCampos(false); }

void MontagemTela::LiberaCampos() { comutaCampos(true); }

bool MontagemTela::painelComponentesVisivel() const { return painel_->isVisible(); }

QString MontagemTela::textoDescricao() const { return painel_->editorDescricao()->text(); }

void MontagemTela::defineTextoDescricao(const QString &texto) { painel_->editorDescricao()->setText(texto); }

bool MontagemTela::descricaoAcessivel() const {
  // Being enabled is not enough, since a hidden editor can neither be typed into nor take the
  // focus.
  return painel_->editorDescricao()->isEnabled() && painel_->editorDescricao()->isVisible();
}

void MontagemTela::focaDescricao() { painel_->editorDescricao()->setFocus(); }

void MontagemTela::liberaEdicaoDescricao() { painel_->editorDescricao()->setReadOnly(false); }

QString MontagemTela::textoCodigo() const { return painel_->editorCodigo()->text(); }

void MontagemTela::defineAssuntoAjuda(const QString &assunto) {
  // Each help function is checked before use, because calling an empty std::function throws
  // bad_function_call.
  if (ajuda_.defineAssunto) ajuda_.defineAssunto(assunto);
}

void MontagemTela::abreAjuda() {
  if (ajuda_.abre) ajuda_.abre();
}
