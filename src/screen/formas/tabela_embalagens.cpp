/*
 * Opens and closes the table view of all packaging items over the editors. The constructor binds
 * the table's grid to the Componentes source with striped rows and connects the two buttons.
 * Opening hides the forms picker, disables the screen's buttons, blocks the fields, shows the
 * table, disables the navigator and focuses the grid. Closing turns the buttons and the navigator
 * back on, hides the table and returns the focus to the description when possible.
 */
#include "src/screen/formas/tabela_embalagens.h"

#include "src/data/dm.h"
#include "src/data_aware/db_grid.h"
#include "src/data_aware/db_navigator.h"
#include "src/screen/formas/painel_forma_far.h"
#include "src/screen/formas/painel_tabela_comp.h"
#include "src/screen/listras_grade.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/porta_tela.h"

#include <QPushButton>

TTabelaEmbalagens::TTabelaEmbalagens(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent)
    : QObject(parent),
      c_{painel.botaoTabela(), painel.painelTabela(), painel.seletorFormas(), painel.navegador()},
      tela_(tela) {
  TDBGrid *grade = c_.pnlTabelaComp->GradeComponentes;
  grade->setDataSource(&dm.Componentes.source);
  // The lambda captures only the grid pointer, not this.
  grade->onDrawColumnCell = [grade](TDBGrid::CellLook &look) { pintaLinhasPares(*grade, look); };
  connect(c_.botgradecomp, &QPushButton::clicked, this, &TTabelaEmbalagens::botgradecompClick);
  connect(c_.pnlTabelaComp->BitBtn13, &QPushButton::clicked, this, &TTabelaEmbalagens::BitBtn13Click);
}

void TTabelaEmbalagens::botgradecompClick() {
  // The forms picker is hidden first, so it is not left open under the table.
  c_.PainelFormaFar->hide();
  tela_.DesabilitaBotoes();
  tela_.BloqueiaCampos();
  c_.pnlTabelaComp->setGeometry(5, 68, 769, 483);
  c_.pnlTabelaComp->show();
  c_.pnlTabelaComp->raise();
  // With the navigator disabled, the grid is the only way to move the cursor while the table is
  // open.
  c_.DBNavigator1->setEnabled(false);
  // The arrow and page keys move the packaging cursor from the start.
  c_.pnlTabelaComp->GradeComponentes->setFocus();
}

void TTabelaEmbalagens::BitBtn13Click() {
  tela_.HabilitaBotoes();
  tela_.BloqueiaCampos();
  // The navigator moves the cursor again once the table is gone.
  c_.DBNavigator1->setEnabled(true);
  c_.pnlTabelaComp->hide();
  // The focus goes to the description only when it can take focus.
  if (tela_.descricaoAcessivel()) tela_.focaDescricao();
}
