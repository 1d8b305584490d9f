#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QPushButton;
class PortaTela;
class TDM;
class TelaEmbalagens;
class TPainelComponentes;
class TPainelPesquisa;
class TPainelResultados;

// The search by description: "Pes&quisar" opens the search panel; Enter looks
// the packaging items up by the start of their description and moves the
// packaging cursor to the one found, or lists several to choose from.
class TPesquisaDescricao : public QObject {
  Q_OBJECT
 public:
  TPesquisaDescricao(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  void BotPesqcompClick();
  // Enter and Esc; true when the key was swallowed.
  bool NomeComponenteKeyPress(QKeyEvent *key);
  void PesquisaDescricao();
  bool GradeCompNomesKeyPress(QKeyEvent *key);
  void AceitaCompClick();
  void AbandonaPesqCompClick();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void fechaResultados();

  struct Controles {
    QPushButton *BotPesqcomp;
    TPainelPesquisa *Panel9;
    TPainelResultados *PainelPesqComp;
    QWidget *PainelFormaFar;
  };
  Controles c_;
  TelaEmbalagens &tela_;
  // The data module goes before the window at the program's end; the
  // widgets' last events then find no lists to work on.
  QPointer<TDM> dm_;
};
