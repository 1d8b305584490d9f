#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class TDM;
class TPainelLogin;
struct Sessao;

// What a login check ends in; the window acts on it.
struct ResultadoLogin {
  enum class Situacao {
    Recusado,    // the window keeps waiting for login
    Logado,      // the window switches to Logged in
    SemEstacao,  // the window switches to Logged in, then the program ends
  };
  Situacao situacao;
  QStringList mensagens;      // shown in this order
  QLineEdit *foco = nullptr;  // the box that takes the focus after a refusal
  QString titulo;             // the caption naming user and workstation, when one was found
};

// The login check, run by "OK" and by Enter in the password box: the name
// and password of the login panel against USUARIOS, the access rights, then
// the workstation binding. It fills the session and, once the user is let
// in, empties the boxes but for the name the binding writes back.
ResultadoLogin ConfirmaLogin(TPainelLogin &painel, Sessao &sessao, TDM &dm);

// Its messages.
extern const QString kMensagemNomeNaoInformado;
extern const QString kMensagemSenhaIncorreta;
QString mensagemNaoAutorizado(const QString &nomeDigitado);
QString mensagemSemAreaDeTrabalho(const QString &nomeUsuario);
