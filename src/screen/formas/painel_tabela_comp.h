#pragma once

#include <QFrame>

class QPushButton;
class TDBGrid;

// The table view `pnlTabelaComp`: every packaging item in a grid, over the editors.
class TPainelTabelaComp : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelTabelaComp(QWidget *parent);

  TDBGrid *GradeComponentes;
  QPushButton *BitBtn13;
};
