#pragma once

#include <QObject>

class PortaTela;
class TDM;
class TPainelComponentes;
class TPainelEspecificacoes;

// "Especificações para o C.Q.": the quality-control tests of the packaging
// item, refreshed every three seconds while the panel is open so that what
// Solvantique.exe adds shows up; a test is removed from the item here.
class TEspecificacoesCQ : public QObject {
  Q_OBJECT
 public:
  TEspecificacoesCQ(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  void BitBtn6Click();
  void BitBtn8Click();
  void ExcluirEspecificacaoClick();
  void BitBtn7Click();

 private:
  QString codigoAtual() const;
  void mostraMenu(QPoint onde);

  TPainelEspecificacoes &p_;
  TDM &dm_;
  PortaTela &tela_;
};
