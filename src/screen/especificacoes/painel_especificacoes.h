#pragma once

#include <QFrame>

class QAction;
class QMenu;
class QPushButton;
class TDBGrid;
class TDBText;

// The cream panel `PainelEspecificacoes`: the quality-control tests of one
// packaging item in a read-only grid, with "Adicionar" and "Voltar".
class TPainelEspecificacoes : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelEspecificacoes(QWidget *parent);

  // Cream, the panel's own background, and the grey of a flash.
  void pintaCreme();
  void pintaCinza();

  TDBText *DBText4;
  QPushButton *BitBtn8;
  QPushButton *BitBtn7;
  TDBGrid *DBGrid2;
  QMenu *PopupMenu2;
  QAction *ExcluirEspecificacao;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
