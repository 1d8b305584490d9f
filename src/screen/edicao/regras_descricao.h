#pragma once

#include <QChar>
#include <QObject>

class PortaTela;
class TDM;
class TPainelComponentes;

// The rules of the description editor `DBEdit1` and of the abbreviated
// description `DBEdit4`. Outside an edit the row cannot take what they show:
// the normal form and the filled-in abbreviation are then only shown while
// the editor has the focus, and dropped when it leaves.
class RegrasDescricao : public QObject {
 public:
  RegrasDescricao(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  void DBEdit1Enter();
  bool DBEdit1KeyPress(QChar tecla);
  void DBEdit1Exit();
  void DBEdit4Enter();
  bool DBEdit4KeyPress(QChar tecla);

  static constexpr int kLimiteDescricao = 40;  // characters typed into the description

 private:
  void normalizaDescricao();
  bool itemEmEdicao() const;

  TPainelComponentes &painel_;
  int limiteAbreviada_ = 0;  // 0: the column's width only
};
