/*
 * Shows the last purchases of the packaging item on screen. The button places the panel and
 * disables the main buttons, except close, and the navigator. It then fills `CDS_SQLDataSet1` with
 * `sqlUltimaCompra` for the current description, fills the supplier and telephone labels from the
 * first row, and puts the focus on the grid. The hide button reverses this: controls enabled,
 * panel hidden, dataset closed. A failed query also goes through the hide path before it
 * propagates.
 */
#include "src/screen/ultima_compra/ultima_compra.h"

#include "src/data/dm.h"
#include "src/data_aware/db_grid.h"
#include "src/data_aware/db_navigator.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/porta_tela.h"
#include "src/screen/ultima_compra/painel_ultima_compra.h"
#include "src/screen/ultima_compra/sql_ultima_compra.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QColor kCinzaClaro(212, 212, 212);

// The statement's columns in order; the telephone only feeds its label.
QList<TDBGrid::Column> colunas() {
  const Qt::Alignment direita = Qt::AlignRight;
  return {
      {QStringLiteral("Loja"), QStringLiteral("Local"), 70},
      {QStringLiteral("Nota Fiscal"), QStringLiteral("Nota Fiscal"), 60},
      {QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), 80},
      {QStringLiteral("TEL"), QString(), 0, std::nullopt, false},
      {QStringLiteral("Data"), QStringLiteral("Data"), 60},
      {QStringLiteral("Qde"), QStringLiteral("Qde"), 60},
      {QStringLiteral("Unid"), QStringLiteral("Unid"), 30, direita},
      {QStringLiteral("Preco Unit"), QStringLiteral("Preco Unit"), 60, direita},
      {QStringLiteral("Total"), QStringLiteral("Total"), 60, direita},
  };
}

void DBGridUltimaCompraDrawColumnCell(TDBGrid::CellLook &look) {
  // Shades every second unselected row light grey: with an even `recordNumber` such as 2 or 4 the
  // row is grey, with 1 or 3 it keeps the grid's colour.
  if (look.recordNumber % 2 == 0 && !look.selected) look.background = kCinzaClaro;
}

void mostraRotulo(QLabel *rotulo, const QString &texto) {
  rotulo->setText(texto);
  rotulo->adjustSize();
}

QList<QPushButton *> semFechar(const TPainelComponentes &painel) {
  QList<QPushButton *> botoes = painel.botoesPrincipais();
  // The close button stays enabled, so the window can still be closed while the panel is up.
  botoes.removeOne(painel.botaoFechar());
  return botoes;
}

}  // namespace

TUltimaCompra::TUltimaCompra(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent)
    : QObject(parent),
      c_{painel.botaoUltimaCompra(), painel.painelUltimaCompra(), painel.navegador(), semFechar(painel)},
      tela_(tela),
      dm_(&dm) {
  TDBGrid *grade = c_.pnl_UltimaCompra->DBGridUltimaCompra;
  // The grid is bound once to the dataset; each opening only replaces its command.
  grade->setDataSource(&dm_->CDS_SQLDataSet1.source);
  grade->setColumns(colunas());
  grade->onDrawColumnCell = DBGridUltimaCompraDrawColumnCell;
  connect(c_.BitBtnUltimaCompra, &QPushButton::clicked, this, &TUltimaCompra::BitBtnUltimaCompraClick);
  connect(c_.pnl_UltimaCompra->BitBtnOcultarUltCompra, &QPushButton::clicked, this,
          &TUltimaCompra::BitBtnOcultarUltCompraClick);
}

void TUltimaCompra::BitBtnUltimaCompraClick() {
  c_.pnl_UltimaCompra->posiciona();
  // Controls are disabled before the query; the failure path enables them again.
  comutaControles(false);
  ds::DatasetChain &compras = dm_->CDS_SQLDataSet1;
  try {
    compras.close();
    compras.command.setText(sqlUltimaCompra(tela_.textoDescricao()));
    compras.open();
    // The whole answer fetched, the cursor back on the newest purchase.
    compras.last();
    compras.first();
  } catch (...) {
    // The failure goes on to the general handling; the screen is left usable.
    BitBtnOcultarUltCompraClick();
    throw;
  }
  mostraUltimoFornecedor();
  c_.pnl_UltimaCompra->show();
  c_.pnl_UltimaCompra->raise();
  // Keys go to the list, not to the description editor that the panel half covers.
  c_.pnl_UltimaCompra->DBGridUltimaCompra->setFocus();
}

void TUltimaCompra::mostraUltimoFornecedor() {
  // The first row's; with no purchase both read empty and the labels keep their bare prefixes.
  const ds::DatasetChain &compras = dm_->CDS_SQLDataSet1;
  mostraRotulo(c_.pnl_UltimaCompra->lblFornecUltimaCompra,
               QStringLiteral("Fornecedor: ") + compras.fieldByName(u"Fornecedor").asString());
  mostraRotulo(c_.pnl_UltimaCompra->lblTelUltimaCompra,
               QStringLiteral("Telefone....: ") + compras.fieldByName(u"Tel").asString());
}

void TUltimaCompra::BitBtnOcultarUltCompraClick() {
  comutaControles(true);
  c_.pnl_UltimaCompra->hide();
  // The dataset is closed only while the data module still exists.
  if (dm_) dm_->CDS_SQLDataSet1.close();
  // The focus returns to the last-purchases button only when that button is visible.
  if (c_.BitBtnUltimaCompra->isVisible()) c_.BitBtnUltimaCompra->setFocus();
}

void TUltimaCompra::comutaControles(bool habilitados) {
  // The close button is left out of this list, so it is never disabled here.
  for (QPushButton *botao : c_.botoesSemFechar) botao->setEnabled(habilitados);
  c_.DBNavigator1->setEnabled(habilitados);
}
