#include "src/app/login/confirma_login.h"

#include "src/app/form_cad_caps.h"
#include "src/app/login/direitos_acesso.h"
#include "src/app/login/vincula_estacao.h"
#include "src/app/painel_login.h"
#include "src/credential/credential_encoding.h"
#include "src/data/dm.h"
#include "src/platform/ascii_case.h"
#include "src/platform/message_box.h"
#include "src/platform/program_end.h"

#include <QLineEdit>

namespace {
// The stored name: 30 letters in USUARIO, cut to 60 like the rest of the suite.
constexpr int kLimiteNomeCodificado = 60;
constexpr int kLimiteSenhaGuardada = 20;
// Closing the main window ends the program the ordinary way.
constexpr int kCodigoFimNormal = 0;

// Refusals that keep the window waiting for login: the message, then the focus.
void recusa(const QString &mensagem, QLineEdit *foco) {
  showMessage(mensagem);
  foco->setFocus();
}
}  // namespace

const QString kMensagemNomeNaoInformado = QStringLiteral("Não foi informado o Nome do Usuário.");
const QString kMensagemSenhaIncorreta = QStringLiteral("Senha incorreta. Tente novamente.");

QString mensagemNaoAutorizado(const QString &nomeDigitado) {
  return QStringLiteral("Usuário ") + nomeDigitado + QStringLiteral(" não autorizado");
}

QString mensagemSemAreaDeTrabalho(const QString &nomeUsuario) {
  return QStringLiteral("Não foi identificada uma área de trabalho para o usuáro ") + nomeUsuario;
}

void ConfirmaLogin(TFormCadCaps &form, TDM &dm) {
  TPainelLogin &painel = *form.PainelLogin;
  Sessao &sessao = form.sessao;

  const QString nome = painel.EditNome->text();
  if (nome.isEmpty()) return recusa(kMensagemNomeNaoInformado, painel.EditNome);

  dm.Usuarios.close();
  dm.Usuarios.open();
  const QString nomeMaiusculo = maiusculasAZ(nome);
  sessao.NomeUsuario = nomeMaiusculo.left(Sessao::kLimiteNomeUsuario);
  const QString nomeCodificado = CodificaCredencial(nomeMaiusculo).left(kLimiteNomeCodificado);
  if (!dm.Usuarios.locate(u"USUARIO", nomeCodificado)) {
    recusa(mensagemNaoAutorizado(nome), painel.EditNome);
    return dm.Usuarios.close();
  }

  const QString senhaGuardada = dm.Usuarios.fieldByName(u"SENHA").asString().left(kLimiteSenhaGuardada);
  if (CodificaCredencial(maiusculasAZ(painel.EditSenhaU->text())) != senhaGuardada) {
    recusa(kMensagemSenhaIncorreta, painel.EditSenhaU);
    return dm.Usuarios.close();
  }

  sessao.AcessoUsuario = dm.Usuarios.fieldByName(u"ACESSO").asString().left(Sessao::kLimiteAcessoUsuario);
  dm.Usuarios.close();
  sessao.AcessoFinanceiro = DireitoConcedido(sessao.AcessoUsuario, sessao.NomeUsuario, kPosicaoFinanceiro);
  if (!DireitoConcedido(sessao.AcessoUsuario, sessao.NomeUsuario, kPosicaoUsoDoPrograma))
    return recusa(mensagemNaoAutorizado(nome), painel.EditNome);

  form.passaParaLogado();
  sessao.UsuarioEstacao = sessao.NomeUsuario.left(Sessao::kLimiteUsuarioEstacao);
  if (VinculaEstacao(dm, sessao, *painel.EditNome, form).isEmpty()) {
    showMessage(mensagemSemAreaDeTrabalho(maiusculasAZ(painel.EditNome->text())));
    form.close();
    endProgramNow(kCodigoFimNormal);
  }
}
