/*
 * Checks the login rules without starting the program. DireitoConcedido grants a position only
 * when that character equals the name's first win1252 code plus the position plus one, modulo 256,
 * and never grants a position past the end. It also pins the texts of the workstation statement,
 * title and messages, and compares NomeUsuarioWindows with the effective user's passwd entry.
 */
#include "src/app/login/confirma_login.h"
#include "src/app/login/direitos_acesso.h"
#include "src/app/login/nome_usuario.h"
#include "src/app/login/vincula_estacao.h"
#include "src/platform/win1252.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {
// Builds strings from raw bytes through win1252, so codes above 127 and control codes can be
// written as escapes.
QString texto(const char *latin1Bytes) { return win1252::decode(QByteArray(latin1Bytes)); }
}  // namespace

TEST(DireitoConcedido, AnswersToTheFirstLetterPlusPositionPlusOne) {
  // MARIA: M is 77, so position 2 needs 'P' (80) and position 24 'f' (102).
  const QString acesso = QStringLiteral("xPxxxxxxxxxxxxxxxxxxxxxfxx");
  EXPECT_TRUE(DireitoConcedido(acesso, QStringLiteral("MARIA"), kPosicaoUsoDoPrograma));
  EXPECT_TRUE(DireitoConcedido(acesso, QStringLiteral("MARIA"), kPosicaoFinanceiro));
  // The same string for another first letter grants nothing.
  EXPECT_FALSE(DireitoConcedido(acesso, QStringLiteral("ANA"), kPosicaoUsoDoPrograma));
  EXPECT_FALSE(DireitoConcedido(acesso, QStringLiteral("ANA"), kPosicaoFinanceiro));
}

TEST(DireitoConcedido, CountsModulo256OnWindows1252Codes) {
  // ÿ is 255: position 2 needs code 2, position 24 code 24.
  const QString acesso = texto("x\x02xxxxxxxxxxxxxxxxxxxxx\x18");
  // 255 + 2 + 1 is 258, and 258 modulo 256 is 2; for position 24, 280 modulo 256 is 24.
  EXPECT_TRUE(DireitoConcedido(acesso, QStringLiteral("ÿ"), 2));
  EXPECT_TRUE(DireitoConcedido(acesso, QStringLiteral("ÿ"), 24));
  // É is 201: position 2 needs 204 (Ì); the euro sign is 128, position 24 needs 153 (™).
  EXPECT_TRUE(DireitoConcedido(texto("x\xCC"), QStringLiteral("ÉDER"), 2));
  // The 23 x characters put ™ at position 24; € counts by its win1252 code, so 128 + 24 + 1 gives
  // 153.
  EXPECT_TRUE(DireitoConcedido(QString(23, u'x') + QStringLiteral("™"), QStringLiteral("€"), 24));
}

TEST(DireitoConcedido, PositionsBeyondTheEndAreNotGranted) {
  // P sits at position 1, so position 2 lies past the end.
  EXPECT_FALSE(DireitoConcedido(QStringLiteral("P"), QStringLiteral("MARIA"), 2));
  EXPECT_FALSE(DireitoConcedido(QString(), QStringLiteral("MARIA"), 2));
  // Twenty-three characters stop one short of position 24.
  EXPECT_FALSE(DireitoConcedido(QStringLiteral("xPxxxxxxxxxxxxxxxxxxxxx"), QStringLiteral("MARIA"), 24));
  // Two characters are enough for position 2.
  EXPECT_TRUE(DireitoConcedido(QStringLiteral("xP"), QStringLiteral("MARIA"), 2));
}

TEST(VinculaEstacaoTexts, StatementCaptionAndFailureMessage) {
  const QString select = QStringLiteral(
      "Select ESTACAO, DATBASNAM, TIPO, ATCAIXA, ESVAZIAR, EMUSO, CAMINHOREQUISICAO, CAMINHOOM, CAMINHOECF, "
      "CAMINHOSEQUENCIAL1, CAMINHO2, ROTULO1, ROTULO2, ROTULO3, ROTULO4, ROTULO5, ROTULO6, USUARIO from ESTACOES "
      "where upper(USUARIO) = '");
  EXPECT_EQ(textoSqlEstacoes(QStringLiteral("maria")), select + QStringLiteral("MARIA'"));
  // Upper-cases the name, accented letters included, and doubles each apostrophe.
  EXPECT_EQ(textoSqlEstacoes(QStringLiteral("Sant'Ana d'Ávila")), select + QStringLiteral("SANT''ANA D''ÁVILA'"));

  EXPECT_EQ(tituloComEstacao(QStringLiteral("MARIA"), QStringLiteral("01")),
            QStringLiteral("  CAD. DE EMBALAGENS  -  Usuário: \"MARIA\"   Estação: 01"));

  // The message's lines are split by bare carriage returns, with two between sections.
  EXPECT_EQ(
      mensagemSemEstacao(QStringLiteral("LUCIA")),
      QStringLiteral("Não foi possível selecionar uma área de trabalho para o usuário \"LUCIA\". ") +
          QStringLiteral("\r\r") + QStringLiteral("Causas prováveis: ") + QStringLiteral("\r\r") +
          QStringLiteral("  1) Na tabela \"Estacoes.db\" não foi incluída uma estação para o usuário \"LUCIA\".") +
          QStringLiteral("\r") +
          QStringLiteral("     Obs: Criar também a área de trabalho física (pasta C:\\Veldorin\\InterfacXX) "
                         "para este usuário.") +
          QStringLiteral("\r") + QStringLiteral("  --> Favor contactar o suporte técnico da ZUB SISTEMAS <--"));
}

TEST(ConfirmaLoginTexts, Messages) {
  EXPECT_EQ(kMensagemNomeNaoInformado, QStringLiteral("Não foi informado o Nome do Usuário."));
  EXPECT_EQ(kMensagemSenhaIncorreta, QStringLiteral("Senha incorreta. Tente novamente."));
  // The name is kept in the case it was given.
  EXPECT_EQ(mensagemNaoAutorizado(QStringLiteral("maria")), QStringLiteral("Usuário maria não autorizado"));
  EXPECT_EQ(mensagemSemAreaDeTrabalho(QStringLiteral("LUCIA")),
            QStringLiteral("Não foi identificada uma área de trabalho para o usuáro LUCIA"));
}

TEST(NomeUsuarioWindows, IsTheLogonNameOfTheEffectiveUser) {
  const passwd *entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  // A name of 50 bytes or more is expected to give an empty result; shorter ones are read in the
  // local 8-bit encoding.
  const QString expected = std::strlen(entry->pw_name) < 50 ? QString::fromLocal8Bit(entry->pw_name) : QString();
  EXPECT_EQ(NomeUsuarioWindows(), expected);
}
