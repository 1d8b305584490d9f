#pragma once

#include <functional>
#include <QHash>
#include <QObject>

class PortaTela;
class QWidget;
class TDBEdit;
class TDM;
class TPainelComponentes;

namespace ds {
class ClientDataSet;
}

// The sale price computed when the cost, multiplier or divisor is left, the
// minimum unit cost, "Recalcular todos os preços", and the financial guard
// that turns users without the financial right away from costs and prices.
class RegrasPrecos : public QObject {
 public:
  RegrasPrecos(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  void DBEdit2Exit();
  void DBEdit5Exit();
  void DBEdit6Exit();
  void Recalculartodosospreos1Click();

  void DBEdit2Enter();
  void DBEdit5Enter();
  void DBEdit16Enter();
  void DBEdit8Enter();
  void DBEdit2Click();
  void DBEdit5Click();
  void DBEdit16Click();
  void DBEdit8Click();

  // Guards another sale-price editor as the panel's own.
  void guardaPrecoDeVenda(TDBEdit *editor);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void guardaCliques(TDBEdit *editor, std::function<void()> click);
  // Without the financial right the focus goes on to `destino`.
  void afastaSemAcesso(QWidget *destino);
  void avisaSemAcesso();

  TPainelComponentes &painel_;
  TDM &dm_;
  ds::ClientDataSet &componentes_;
  const PortaTela &tela_;
  QHash<QObject *, std::function<void()>> cliques_;
};
