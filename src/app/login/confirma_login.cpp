/*
 * Checks a login typed in the login panel against the USUARIOS table and returns the outcome for
 * the window to act on. The name is upper-cased, encoded and located in USUARIO; the password is
 * upper-cased, encoded and compared with SENHA; then ACESSO decides the rights. Each refusal after
 * the lookup closes the table and names the box to focus. Once let in, the workstation binding
 * decides between Logado and SemEstacao.
 */
#include "src/app/login/confirma_login.h"

#include "src/app/login/direitos_acesso.h"
#include "src/app/login/painel_login.h"
#include "src/app/login/vincula_estacao.h"
#include "src/app/sessao.h"
#include "src/credential/credential_encoding.h"
#include "src/data/dm.h"
#include "src/platform/ascii_case.h"

#include <QLineEdit>

namespace {
// The stored name: 30 letters in USUARIO, cut to 60 like the rest of the suite.
constexpr int kLimiteNomeCodificado = 60;
// The stored password is cut to 20 characters, while the encoded typed one is not, so a typed
// encoding longer than 20 never matches.
constexpr int kLimiteSenhaGuardada = 20;

ResultadoLogin recusa(const QString &mensagem, QLineEdit *foco) {
  return {ResultadoLogin::Situacao::Recusado, {mensagem}, foco, {}};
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

ResultadoLogin ConfirmaLogin(TPainelLogin &painel, Sessao &sessao, TDM &dm) {
  const QString nome = painel.EditNome->text();
  if (nome.isEmpty()) return recusa(kMensagemNomeNaoInformado, painel.EditNome);

  dm.Usuarios.close();
  dm.Usuarios.open();
  const QString nomeMaiusculo = maiusculasAZ(nome);
  // The session keeps the upper-cased name cut to its limit, while the lookup encodes the full
  // upper-cased name and then cuts to 60.
  sessao.NomeUsuario = nomeMaiusculo.left(Sessao::kLimiteNomeUsuario);
  const QString nomeCodificado = CodificaCredencial(nomeMaiusculo).left(kLimiteNomeCodificado);
  if (!dm.Usuarios.locate(u"USUARIO", nomeCodificado)) {
    dm.Usuarios.close();
    return recusa(mensagemNaoAutorizado(nome), painel.EditNome);
  }

  const QString senhaGuardada = dm.Usuarios.fieldByName(u"SENHA").asString().left(kLimiteSenhaGuardada);
  if (CodificaCredencial(maiusculasAZ(painel.EditSenhaU->text())) != senhaGuardada) {
    dm.Usuarios.close();
    return recusa(kMensagemSenhaIncorreta, painel.EditSenhaU);
  }

  sessao.AcessoUsuario = dm.Usuarios.fieldByName(u"ACESSO").asString().left(Sessao::kLimiteAcessoUsuario);
  dm.Usuarios.close();
  // The financial right is stored in the session even when the use right then refuses the login.
  sessao.AcessoFinanceiro = DireitoConcedido(sessao.AcessoUsuario, sessao.NomeUsuario, kPosicaoFinanceiro);
  if (!DireitoConcedido(sessao.AcessoUsuario, sessao.NomeUsuario, kPosicaoUsoDoPrograma))
    return recusa(mensagemNaoAutorizado(nome), painel.EditNome);

  painel.EditNome->clear();
  painel.EditSenhaU->clear();
  sessao.UsuarioEstacao = sessao.NomeUsuario.left(Sessao::kLimiteUsuarioEstacao);
  // The binding may write a name back into EditNome, which the missing-workspace message below
  // then reads.
  const VinculoEstacao vinculo = VinculaEstacao(dm, sessao, *painel.EditNome);
  if (!vinculo.areaDeTrabalho.isEmpty()) return {ResultadoLogin::Situacao::Logado, {}, nullptr, vinculo.titulo};
  QStringList mensagens;
  if (!vinculo.falha.isEmpty()) mensagens << vinculo.falha;
  mensagens << mensagemSemAreaDeTrabalho(maiusculasAZ(painel.EditNome->text()));
  return {ResultadoLogin::Situacao::SemEstacao, mensagens, nullptr, vinculo.titulo};
}
