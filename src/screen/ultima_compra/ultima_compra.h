#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class PortaTela;
class QPushButton;
class TDM;
class TPainelComponentes;
class TPainelUltimaCompra;

// "Última Compra": every recorded purchase of the packaging item under the
// cursor, newest first, with the latest supplier and its telephone. Reads
// only; while it is shown the cursor cannot move and only "&Fechar" of the
// screen's buttons works.
class TUltimaCompra : public QObject {
  Q_OBJECT
 public:
  TUltimaCompra(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  void BitBtnUltimaCompraClick();
  void BitBtnOcultarUltCompraClick();

 private:
  // The screen's buttons but "&Fechar", and the record navigator.
  void comutaControles(bool habilitados);
  void mostraUltimoFornecedor();

  struct Controles {
    QPushButton *BitBtnUltimaCompra;
    TPainelUltimaCompra *pnl_UltimaCompra;
    QWidget *DBNavigator1;
    QList<QPushButton *> botoesSemFechar;
  };
  Controles c_;
  PortaTela &tela_;
  QPointer<TDM> dm_;
};
