#pragma once

#include <QFrame>

class TDBGrid;

// The forms picker `PainelFormaFar`: the list of the suite's pharmaceutical
// forms, from which the packaging item's forms are picked.
class TPainelFormaFar : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelFormaFar(QWidget *parent);

  TDBGrid *DBGrid1;
};
