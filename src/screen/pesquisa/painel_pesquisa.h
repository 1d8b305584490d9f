#pragma once

#include <QFrame>

class QLineEdit;

// The search panel `Panel9`: the start of a description is typed into
// `NomeComponente`, which keeps its text from one search to the next.
class TPainelPesquisa : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelPesquisa(QWidget *parent);

  QLineEdit *NomeComponente;
};
