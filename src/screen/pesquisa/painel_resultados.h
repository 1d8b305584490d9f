#pragma once

#include <QFrame>

class QPushButton;
class TDBGrid;

// The results panel `PainelPesqComp`: the packaging items whose description
// starts with the searched text, to choose one with "Enter" or leave with "Esc".
class TPainelResultados : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelResultados(QWidget *parent);

  TDBGrid *GradeCompNomes;
  QPushButton *AceitaComp;
  QPushButton *AbandonaPesqComp;
};
