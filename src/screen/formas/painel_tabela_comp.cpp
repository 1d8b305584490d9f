/*
 * Builds the table view frame, which is hidden at first. It has a sunken border, a title bar, a
 * full-row-select grid of ten packaging columns and a close button along the bottom.
 * TTabelaEmbalagens binds the grid to its data, then shows and hides the frame.
 */
#include "src/screen/formas/painel_tabela_comp.h"

#include "src/data_aware/db_grid.h"
#include "src/platform/widget_look.h"

#include <QPushButton>

namespace {

// Each entry gives the field, the title and the width in pixels; the widths add up to 774, more
// than the grid's 753.
QList<TDBGrid::Column> colunas() {
  return {
      {QStringLiteral("COMPONENTE"), QStringLiteral("Descrição da Cápsula"), 180},
      {QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
      {QStringLiteral("CUSTOUNITR"), QStringLiteral("Custo Unit. R$"), 76},
      {QStringLiteral("MULTIPLICADOR"), QStringLiteral("Multiplicador"), 66},
      {QStringLiteral("UNID"), QStringLiteral("Unid."), 34},
      {QStringLiteral("DIVISORUNID"), QStringLiteral("Div. de Unid."), 70},
      {QStringLiteral("PRECOR"), QStringLiteral("Preço Venda R$"), 86},
      {QStringLiteral("ESTOQUECRITICO"), QStringLiteral("Estoq. Mín."), 60},
      {QStringLiteral("ESTOQUEMAXIMO"), QStringLiteral("Estoque Máx."), 70},
      {QStringLiteral("CUSTOFIXO"), QStringLiteral("Custo Fixo R$"), 72},
  };
}

}  // namespace

TPainelTabelaComp::TPainelTabelaComp(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("pnlTabelaComp"));
  framePanel(this, QFrame::Sunken);
  resize(769, 483);

  titleBar(this, QStringLiteral("Panel2"), QStringLiteral("Tabela de Embalagens"),
           fontPixels(font().family(), 13, true), QRect(1, 1, width() - 2, 26));

  GradeComponentes = new TDBGrid(this);
  GradeComponentes->setObjectName(QStringLiteral("GradeComponentes"));
  // The grid ends at y = 449, just above the close button at y = 451.
  GradeComponentes->setGeometry(9, 35, 753, 414);
  GradeComponentes->setRowSelect(true);
  GradeComponentes->setColumns(colunas());

  // The ampersand makes F the button's mnemonic key.
  BitBtn13 = new QPushButton(QStringLiteral("&Fechar Tabela de Componentes"), this);
  BitBtn13->setObjectName(QStringLiteral("BitBtn13"));
  BitBtn13->setGeometry(9, 451, 750, 25);
  hide();
}
