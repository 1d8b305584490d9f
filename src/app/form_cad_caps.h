#pragma once

#include "src/app/sessao.h"
#include "src/config/configuracao.h"

#include <QWidget>

class MontagemTela;
class QPushButton;
class QTimer;
class TPainelComponentes;
class TPainelLogin;
class AjudaContexto;
class TDM;
class TDM2;
namespace crashnote {
class TCrashNote;
}

// The main window: the packaging register screen, in the state Waiting for
// login until a login succeeds, then Logged in until it closes.
class TFormCadCaps : public QWidget {
  Q_OBJECT
 public:
  explicit TFormCadCaps(QWidget *parent = nullptr);

  // Creation step: size, colour, and the settings file of the program's folder.
  void FormCreate(const QString &pastaPrograma);
  // Binds the window to the data modules once they exist.
  void defineModulosDeDados(TDM *dm, TDM2 *dm2);

  configuracao::Configuracao config;
  Sessao sessao;

  // The crash reporter's component; creating it fails when the program
  // file carries no reporter configuration.
  crashnote::TCrashNote *CrashNote1;
  // The packaging screen and its panel.
  MontagemTela *Tela;
  TPainelComponentes *PainelComponentes;
  TPainelLogin *PainelLogin;
  AjudaContexto *Ajuda = nullptr;  // the context help, once the data modules are bound
  QTimer *Timer1;
  QTimer *Timer3;

  // The button that the Escape key presses, or none.
  QPushButton *botaoEscape() const { return botaoEscape_; }
  bool ativacaoFeita() const { return ativacaoFeita_; }

  // A login succeeded: the packaging panel replaces the login panel, Escape
  // no longer presses "Cancela" and the main buttons are enabled.
  void passaParaLogado();

 protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void primeiraAtivacao();
  void FormActivate();
  // False when the user chose to stay rather than lose a change that was not stored.
  bool FormClose();
  void BotFecharCompClick();
  void BotCancSenhaClick();
  // Runs the login check and acts on its outcome.
  void confirmaLogin();
  void Timer1Timer();
  void Timer3Timer();
  void pressionaBotaoEscape();
  void aplicaCorDeFundo();

  TDM *dm_ = nullptr;
  TDM2 *dm2_ = nullptr;
  QPushButton *botaoEscape_ = nullptr;
  bool ativacaoFeita_ = false;
};
