/*
 * Looks up the row in the ESTACOES dataset for the session's station user and either binds the
 * user to it or explains why it cannot. VinculaEstacao clears the session's workstation code,
 * shows the user in the name box and reopens Estacoes with the query from textoSqlEstacoes. It
 * then compares the first row's USUARIO with the user, both in capitals a..z. On a match it fills
 * the session code, work area and caption from that row and marks the row in use; otherwise it
 * returns the failure text. Either way the dataset is closed before returning.
 */
#include "src/app/login/vincula_estacao.h"

#include "src/app/sessao.h"
#include "src/data/colunas.h"
#include "src/data/dm.h"
#include "src/data/texto_sql.h"
#include "src/platform/ascii_case.h"

#include <QDateTime>
#include <QLineEdit>

namespace {
const QChar CR = u'\r';
const QChar aspas = u'"';
}  // namespace

// The user goes in as an SQL literal in capitals a..z and is matched against upper(USUARIO), so
// "joao" and "JOAO" find the same row.
QString textoSqlEstacoes(const QString &usuarioEstacao) {
  const ColunasDataset &estacoes = colunas::estacoes();
  return QStringLiteral("Select ") + estacoes.listaColunas() + QStringLiteral(" from ") + estacoes.tabela +
         QStringLiteral(" where upper(USUARIO) = ") + literalSql(maiusculasAZ(usuarioEstacao));
}

QString tituloComEstacao(const QString &usuarioEstacao, const QString &codigoEstacao) {
  return QStringLiteral("  CAD. DE EMBALAGENS  -  Usuário: ") + aspas + usuarioEstacao + aspas +
         QStringLiteral("   Estação: ") + codigoEstacao;
}

QString mensagemSemEstacao(const QString &usuarioEstacao) {
  const QString usuario = aspas + usuarioEstacao + aspas;
  return QStringLiteral("Não foi possível selecionar uma área de trabalho para o usuário ") + usuario +
         QStringLiteral(". ") + CR + CR + QStringLiteral("Causas prováveis: ") + CR + CR +
         QStringLiteral("  1) Na tabela \"Estacoes.db\" não foi incluída uma estação para o usuário ") + usuario +
         u'.' + CR +
         QStringLiteral(
             "     Obs: Criar também a área de trabalho física (pasta C:\\Veldorin\\InterfacXX) para este "
             "usuário.") +
         CR + QStringLiteral("  --> Favor contactar o suporte técnico da ZUB SISTEMAS <--");
}

void marcaUsoDaEstacao(ds::ClientDataSet &estacoes, const QDateTime &agora) {
  estacoes.edit();
  estacoes.fieldByName(u"EMUSO").setAsString(QStringLiteral("S"));
  estacoes.fieldByName(u"ATCAIXA")
      .setAsString(QStringLiteral("Ultima atividade: ") + agora.toString(QStringLiteral("dd/MM/yy hh:mm:ss")));
  estacoes.post();
}

VinculoEstacao VinculaEstacao(TDM &dm, Sessao &sessao, QLineEdit &editNome) {
  // Cleared first so that a failed lookup leaves no workstation code from an earlier binding in
  // the session.
  sessao.CodigoEstacao.clear();
  VinculoEstacao resultado;
  editNome.setText(sessao.UsuarioEstacao);

  dm.Estacoes.close();
  dm.Estacoes.command.setText(textoSqlEstacoes(sessao.UsuarioEstacao));
  dm.Estacoes.open();

  // An empty result counts as an empty user name; the comparison below then decides, just as it
  // does for a row with a different USUARIO.
  const QString usuarioDaLinha = dm.Estacoes.isEmpty() ? QString() : dm.Estacoes.fieldByName(u"USUARIO").asString();
  if (maiusculasAZ(usuarioDaLinha) != maiusculasAZ(sessao.UsuarioEstacao)) {
    resultado.falha = mensagemSemEstacao(sessao.UsuarioEstacao);
  } else {
    // The code is cut to kLimiteCodigoEstacao (2) characters, so an ESTACAO of "015" becomes "01".
    sessao.CodigoEstacao = dm.Estacoes.fieldByName(u"ESTACAO").asString().left(Sessao::kLimiteCodigoEstacao);
    resultado.areaDeTrabalho = dm.Estacoes.fieldByName(u"DATBASNAM").asString();
    resultado.titulo = tituloComEstacao(sessao.UsuarioEstacao, sessao.CodigoEstacao);
    // The mark is written to the row that was just read, the first one the query returned.
    marcaUsoDaEstacao(dm.Estacoes, QDateTime::currentDateTime());
  }

  // Closed on both paths, so the next binding starts from its own query.
  dm.Estacoes.close();
  return resultado;
}
