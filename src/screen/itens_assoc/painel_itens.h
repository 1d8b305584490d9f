#pragma once

#include <QFrame>

class QPushButton;
class TDBGrid;

// The items panel `PainelItens`: the associated items of the packaging item
// under the cursor, typed into a grid, and "&OK" to store them and close.
class TPainelItens : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelItens(QWidget *parent);

  TDBGrid *GradeItens;
  QPushButton *BotFechaItens;
};
