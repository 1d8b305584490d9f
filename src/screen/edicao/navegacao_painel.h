#pragma once

#include <QObject>

enum class NavigateButton;
class PortaTela;
class TDM;
class TPainelComponentes;

// Enter moving on in the panel's other editors, Esc reaching an editor that
// holds typing to put back, and the forms picker hidden when the navigator
// is used or the volume entered.
class NavegacaoPainel : public QObject {
 public:
  NavegacaoPainel(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  void DBNavigator1Click(NavigateButton botao);
  void DBEdit7Enter();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  TPainelComponentes &painel_;
};
