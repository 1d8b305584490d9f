#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class PortaTela;
class QPushButton;
class TDBGrid;
class TDM;
class TPainelComponentes;
class TPainelItens;
class TPainelOpCompItens;

// The associated items of "&Itens assoc.": the list of the packaging item
// under the cursor in a grid where each typed description is checked against
// the synonyms and the component register, taken over when it matches, or
// chosen among the nearest packaging descriptions when it does not.
class TItensAssociados : public QObject {
  Q_OBJECT
 public:
  TItensAssociados(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  void BitBtn1Click();
  // The grid's selection leaves a cell; false keeps it on the row.
  bool GradeItensColExit(int coluna, bool mudaLinha);
  // Enter, F1 and Esc; true when the key was swallowed.
  bool GradeItensKeyPress(QKeyEvent *key);
  void GradeItensKeyDown(QKeyEvent *key);
  void GradeItensEnter();
  void GradeItensMouseMove();

  // Checks the description typed into the row when `coluna` is its column;
  // true when the row may be left: nothing to check, or taken over and stored.
  bool VerificaSubstanciaItem(int coluna);
  void AbreOpCompItens(const QString &nome);
  void BotEnterOpItensClick();
  void BotEscOpItensClick();
  void BotFechaItensClick();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool ehColunaDescricao(int coluna) const;
  bool opcoesAbertas() const;
  // Drops the current row when its description is empty or starts with a blank; true when it did.
  bool removeSemDescricao();
  void selecionaColuna(int coluna);
  void voltaAosItens(int coluna);
  bool OpCompItensKeyPress(QKeyEvent *key);

  struct Controles {
    QPushButton *BitBtn1;
    TPainelItens *PainelItens;
    TPainelOpCompItens *PainelOpCompItens;
    QWidget *DBNavigator1;
  };
  Controles c_;
  TDBGrid *GradeItens_;
  TDBGrid *GradeOpCompItens_;
  PortaTela &tela_;
  // The data module goes before the window at the program's end; the
  // widgets' last events then find no lists to work on.
  QPointer<TDM> dm_;
  // Set while the panel moves the grid's selection itself.
  bool movendoSelecao_ = false;
  // After the first choice or abandon, Esc in the items panel presses "&OK".
  bool okCancela_ = false;
  // A description was typed into the current row since it was read, stored or taken over.
  bool substanciaDigitada_ = false;
};
