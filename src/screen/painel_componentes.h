#pragma once

#include <QFrame>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class TDBEdit;
class TDBMemo;
class TDBNavigator;
class TPainelEspecificacoes;
class TPainelFormaFar;
class TPainelItens;
class TPainelOpCompItens;
class TPainelPesquisa;
class TPainelResultados;
class TPainelTabelaComp;
class TPainelUltimaCompra;

namespace ds {
class DataSource;
}

// The packaging panel: the item under the cursor as a form of labelled
// editors, the record navigator and the buttons of the screen's functions.
class TPainelComponentes : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelComponentes(QWidget *parent);

  // Binds the navigator and every editor to the packaging items.
  void ligaAosDados(ds::DataSource *fonte);
  // Hides the pharmaceutical-forms picker, as several editors do on entry.
  void escondeSeletorFormas();

  // What the screen's controllers and the window reach, by the part it plays.
  TDBNavigator *navegador() const { return DBNavigator1; }
  TDBEdit *editorDescricao() const { return DBEdit1; }
  TDBEdit *editorAbreviada() const { return DBEdit4; }
  TDBMemo *editorFichaTecnica() const { return DBMemo1; }
  TDBEdit *editorCodigo() const { return DBEdit50; }
  TDBEdit *editorCusto() const { return DBEdit2; }
  TDBEdit *editorMultiplicador() const { return DBEdit5; }
  TDBEdit *editorPrecoVenda() const { return DBEdit8; }
  TDBEdit *editorUnidade() const { return DBEditUnid; }
  TDBEdit *editorDivisor() const { return DBEdit6; }
  TDBEdit *editorEstoqueMinimo() const { return DBEdit25; }
  TDBEdit *editorEstoqueMaximo() const { return DBEdit90; }
  TDBEdit *editorCustoFixo() const { return DBEdit16; }
  TDBEdit *editorFormas() const { return DBEdit3; }
  TDBEdit *editorVolume() const { return DBEdit7; }
  QAction *acaoRecalculaPrecos() const { return Recalculartodosospreos1; }
  QPushButton *botaoFechar() const { return BotFecharComp; }
  QPushButton *botaoTabela() const { return botgradecomp; }
  QPushButton *botaoPesquisar() const { return BotPesqcomp; }
  TPainelPesquisa *painelPesquisa() const { return Panel9; }
  TPainelResultados *painelResultados() const { return PainelPesqComp; }
  TPainelTabelaComp *painelTabela() const { return pnlTabelaComp; }
  TPainelFormaFar *seletorFormas() const { return PainelFormaFar; }
  TPainelEspecificacoes *painelEspecificacoes() const { return PainelEspecificacoes; }
  QPushButton *botaoUltimaCompra() const { return BitBtnUltimaCompra; }
  TPainelUltimaCompra *painelUltimaCompra() const { return pnl_UltimaCompra; }
  QPushButton *botaoItens() const { return BitBtn1; }
  TPainelItens *painelItens() const { return PainelItens; }
  TPainelOpCompItens *painelOpcoesItens() const { return PainelOpCompItens; }
  // The buttons of the screen's functions, off while an item is edited.
  QList<QPushButton *> botoesPrincipais() const;
  // The field editors that the two layouts switch, besides the description.
  QList<QWidget *> camposComutados() const;

  TDBNavigator *DBNavigator1;
  TDBEdit *DBEdit1;
  TDBEdit *DBEdit4;
  TDBMemo *DBMemo1;
  TDBEdit *DBEdit50;
  TDBEdit *DBEdit2;
  TDBEdit *DBEdit5;
  TDBEdit *DBEdit8;
  TDBEdit *DBEditUnid;
  TDBEdit *DBEdit6;
  TDBEdit *DBEdit25;
  TDBEdit *DBEdit90;
  TDBEdit *DBEdit16;
  TDBEdit *DBEdit3;
  TDBEdit *DBEdit7;

  // The sale price's context menu.
  QMenu *PopupMenu4;
  QAction *Recalculartodosospreos1;

  QPushButton *BotFecharComp;
  QPushButton *botgradecomp;
  QPushButton *BotPesqcomp;
  QPushButton *BitBtn1;
  QPushButton *BitBtn6;
  QPushButton *BitBtnUltimaCompra;

  // The side panels that the screen's functions place over this one.
  TPainelPesquisa *Panel9;
  TPainelResultados *PainelPesqComp;
  TPainelTabelaComp *pnlTabelaComp;
  TPainelFormaFar *PainelFormaFar;
  TPainelItens *PainelItens;
  TPainelOpCompItens *PainelOpCompItens;
  TPainelEspecificacoes *PainelEspecificacoes;
  TPainelUltimaCompra *pnl_UltimaCompra;

  // The search text of the search panel; switched with the field editors.
  QLineEdit *NomeComponente;

 protected:
  void changeEvent(QEvent *event) override;

 private:
  // The code and unit editors show the panel's colour, whatever the screen colour.
  void pintaSomenteLeitura();
  TDBEdit *addEditor(const char *name, const char *label, QPoint labelAt, QRect geometry);
  QPushButton *addButton(const char *name, const QString &caption, QRect geometry);
  QFrame *addSidePanel(const char *name);
};
