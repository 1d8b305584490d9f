#include "liga_paineis.h"

#include "db_edit.h"
#include "db_navigator.h"
#include "formas/painel_forma_far.h"
#include "formas/seletor_formas.h"
#include "formas/tabela_embalagens.h"
#include "painel_componentes.h"
#include "pesquisa_descricao.h"

void ligaPesquisaFormasETabela(TPainelComponentes &painel, TelaEmbalagens &tela, TDM &dm) {
  new TPesquisaDescricao({painel.BotPesqcomp, painel.Panel9, painel.PainelPesqComp, painel.PainelFormaFar}, tela, dm,
                         &painel);
  new TSeletorFormas(painel.DBEdit3, painel.PainelFormaFar, dm, &painel);
  new TTabelaEmbalagens({painel.botgradecomp, painel.pnlTabelaComp, painel.PainelFormaFar, painel.DBNavigator1}, tela,
                        dm, &painel);
}
