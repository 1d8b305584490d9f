/*
 * Creates the description search, the forms picker and the packaging-table controller, handing
 * each the widgets of the packaging panel it works on and the data module. The function keeps no
 * pointer to any of them and passes the panel as each one's last argument.
 */
#include "src/screen/pesquisa/liga_paineis.h"

#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_navigator.h"
#include "src/screen/formas/painel_forma_far.h"
#include "src/screen/formas/seletor_formas.h"
#include "src/screen/formas/tabela_embalagens.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/pesquisa/pesquisa_descricao.h"

void ligaPesquisaFormasETabela(TPainelComponentes &painel, TelaEmbalagens &tela, TDM &dm) {
  new TPesquisaDescricao({painel.BotPesqcomp, painel.Panel9, painel.PainelPesqComp, painel.PainelFormaFar}, tela, dm,
                         &painel);
  new TSeletorFormas(painel.DBEdit3, painel.PainelFormaFar, dm, &painel);
  new TTabelaEmbalagens({painel.botgradecomp, painel.pnlTabelaComp, painel.PainelFormaFar, painel.DBNavigator1}, tela,
                        dm, &painel);
}
