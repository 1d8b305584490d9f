#pragma once

#include <QObject>

class PortaTela;
class QPushButton;
class TDM;
class TelaEmbalagens;
class TPainelComponentes;
class TPainelTabelaComp;

// The table view of "&Tabela": every packaging item in a grid whose chosen row
// is the packaging cursor, while the editors and the navigator rest.
class TTabelaEmbalagens : public QObject {
  Q_OBJECT
 public:
  TTabelaEmbalagens(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  void botgradecompClick();
  void BitBtn13Click();

 private:
  struct Controles {
    QPushButton *botgradecomp;
    TPainelTabelaComp *pnlTabelaComp;
    QWidget *PainelFormaFar;
    QWidget *DBNavigator1;
  };
  Controles c_;
  TelaEmbalagens &tela_;
};
