#pragma once

#include <QObject>

class QPushButton;
class TDM;
class TelaEmbalagens;
class TPainelTabelaComp;

// The table view of "&Tabela": every packaging item in a grid whose chosen row
// is the packaging cursor, while the editors and the navigator rest.
class TTabelaEmbalagens : public QObject {
  Q_OBJECT
 public:
  struct Controles {
    QPushButton *botgradecomp;
    TPainelTabelaComp *pnlTabelaComp;
    QWidget *PainelFormaFar;
    QWidget *DBNavigator1;
  };

  TTabelaEmbalagens(const Controles &controles, TelaEmbalagens &tela, TDM &dm, QObject *parent);

  void botgradecompClick();
  void BitBtn13Click();

 private:
  Controles c_;
  TelaEmbalagens &tela_;
};
