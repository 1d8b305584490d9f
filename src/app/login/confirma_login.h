#pragma once

#include <QString>

class TDM;
class TFormCadCaps;

// The login check, run by "OK" and by Enter in the password box:
// the name and password of the login panel against USUARIOS, the access
// rights, then the switch to Logged in and the workstation binding. Its
// outcome is the window's new state; a user without a workstation ends the
// program after the messages.
void ConfirmaLogin(TFormCadCaps &form, TDM &dm);

// Its messages.
extern const QString kMensagemNomeNaoInformado;
extern const QString kMensagemSenhaIncorreta;
QString mensagemNaoAutorizado(const QString &nomeDigitado);
QString mensagemSemAreaDeTrabalho(const QString &nomeUsuario);
