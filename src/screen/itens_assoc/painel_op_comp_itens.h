#pragma once

#include <QFrame>

class QPushButton;
class TDBGrid;

// The options panel `PainelOpCompItens`: the packaging descriptions nearest to
// a typed one that the register lacks, to take one with "Enter" or abandon
// the row with "Esc".
class TPainelOpCompItens : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelOpCompItens(QWidget *parent);

  TDBGrid *GradeOpCompItens;
  QPushButton *BotEnterOpItens;
  QPushButton *BotEscOpItens;
};
