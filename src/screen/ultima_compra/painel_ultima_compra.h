#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class TDBGrid;

// The last-purchases panel `pnl_UltimaCompra`: the purchases of the packaging
// item in a grid, the latest supplier and its telephone below it.
class TPainelUltimaCompra : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelUltimaCompra(QWidget *parent);

  // Places the panel over the packaging panel and its parts inside it.
  void posiciona();

  QLabel *PanelTituloUltCompra;
  TDBGrid *DBGridUltimaCompra;
  QLabel *lblFornecUltimaCompra;
  QLabel *lblTelUltimaCompra;
  QPushButton *BitBtnOcultarUltCompra;
};
