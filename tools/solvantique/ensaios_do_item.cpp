/*
 * Reads and changes the central database's quality-control tests, each call in its own transaction
 * on the given connection. The read calls return a component's description, every distinct test
 * and result once under its smallest number, or the tests linked to a code. adicionaEnsaio links a
 * test and result to a code, either reusing the lowest-numbered matching row or creating one, and
 * commits only when it inserted something.
 */
#include "tools/solvantique/ensaios_do_item.h"

#include "src/firebird/connection.h"
#include "src/firebird/transaction.h"

namespace solvantique {
namespace {

// It goes through the text form, so a value that does not read as an integer becomes 0.
int inteiro(const fb::Value &valor) { return valor.toString().toInt(); }

QList<Especificacao> lista(const fb::ResultSet &resposta) {
  QList<Especificacao> especificacoes;
  for (const QList<fb::Value> &linha : resposta.rows)
    especificacoes.append({inteiro(linha[0]), linha[1].toString(), linha[2].toString()});
  return especificacoes;
}

}  // namespace

std::optional<QString> descricaoDoItem(fb::Connection &conexao, const QString &codigo) {
  fb::Transaction leitura(conexao);
  const fb::ResultSet resposta =
      leitura.select(QStringLiteral("select COMPONENTE from COMPONEN where CODIGO = ?"), {codigo});
  if (resposta.rows.isEmpty()) return std::nullopt;
  // This is the first column of the first row, and any further matching rows are ignored.
  return resposta.rows.first().first().toString();
}

QList<Especificacao> especificacoes(fb::Connection &conexao) {
  fb::Transaction leitura(conexao);
  return lista(leitura.select(
      QStringLiteral("select min(CODIGOESPEC), ENSAIO, ESPECIFICACAO from ESPECIFICACOES group by ENSAIO, "
                     "ESPECIFICACAO order by ENSAIO, ESPECIFICACAO")));
}

QList<Especificacao> especificacoesDoItem(fb::Connection &conexao, const QString &codigo) {
  fb::Transaction leitura(conexao);
  return lista(leitura.select(QStringLiteral("select B.CODIGOESPEC, B.ENSAIO, B.ESPECIFICACAO from ENSAIOS A, "
                                             "ESPECIFICACOES B where A.CODIGOCOMP = ? and A.CODIGOESPEC = "
                                             "B.CODIGOESPEC order by B.ENSAIO"),
                              {codigo}));
}

Adicao adicionaEnsaio(fb::Connection &conexao, const QString &codigo, const QString &ensaio,
                      const QString &especificacao) {
  fb::Transaction escrita(conexao);
  const fb::ResultSet existente =
      escrita.select(QStringLiteral("select first 1 CODIGOESPEC from ESPECIFICACOES where ENSAIO = ? and "
                                    "ESPECIFICACAO = ? order by CODIGOESPEC"),
                     {ensaio, especificacao});
  Adicao adicao = Adicao::EspecificacaoExistente;
  int numero = 0;
  if (existente.rows.isEmpty()) {
    adicao = Adicao::NovaEspecificacao;
    // The new number is one past the largest, which gives 1 on an empty table.
    numero = inteiro(
        escrita.select(QStringLiteral("select coalesce(max(CODIGOESPEC), 0) + 1 from ESPECIFICACOES")).rows[0][0]);
    escrita.execute(QStringLiteral("insert into ESPECIFICACOES (CODIGOESPEC, ENSAIO, ESPECIFICACAO) values (?, ?, ?)"),
                    {numero, ensaio, especificacao});
  } else {
    // When several rows hold the same test and result, the lowest number is linked, as the order
    // by ensures.
    numero = inteiro(existente.rows[0][0]);
    const fb::ResultSet ligada = escrita.select(
        QStringLiteral("select count(*) from ENSAIOS where CODIGOCOMP = ? and CODIGOESPEC = ?"), {codigo, numero});
    // Returns before any insert and without committing.
    if (inteiro(ligada.rows[0][0]) > 0) return Adicao::JaLigada;
  }
  escrita.execute(QStringLiteral("insert into ENSAIOS (CODIGOCOMP, CODIGOESPEC) values (?, ?)"), {codigo, numero});
  // One commit covers both inserts, so a new test row and its link are stored together.
  escrita.commit();
  return adicao;
}

}  // namespace solvantique
