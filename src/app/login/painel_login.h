#pragma once

#include <QFrame>

class QKeyEvent;
class QLineEdit;
class QPushButton;

// The login panel: name and password boxes with "OK" and "Cancela". It
// handles its own keys and boxes; the main window listens to its signals,
// runs the login check (ConfirmaLogin) and acts on "Cancela".
class TPainelLogin : public QFrame {
  Q_OBJECT
 public:
  explicit TPainelLogin(QWidget *parent);

  QLineEdit *EditNome;
  QLineEdit *EditSenhaU;
  QPushButton *BotOkSenha;
  QPushButton *BotCancSenha;

  // The help subject of both boxes.
  static const QString kAssuntoIdentificacao;

  // Enter moves on to the password box; true when the key was swallowed.
  bool EditNomeKeyPress(QKeyEvent *key);
  // The name box's text in capitals a..z.
  void EditNomeExit();
  // Enter asks for the login check; true when the key was swallowed.
  bool EditSenhaUKeyPress(QKeyEvent *key);
  void BotOkSenhaClick();
  void EditNomeContextPopup();
  void EditSenhaUContextPopup();

 signals:
  // "OK", or Enter in the password box: the main window runs ConfirmaLogin.
  void confirmacaoPedida();
  // A right click on a box sets the program's current help subject.
  void assuntoAjudaDefinido(const QString &assunto);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
