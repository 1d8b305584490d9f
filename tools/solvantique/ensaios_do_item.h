#pragma once

#include <optional>
#include <QList>
#include <QString>

namespace fb {
class Connection;
}

// The quality-control tests of the central database: ESPECIFICACOES holds each
// test with its required result, ENSAIOS links packaging codes to them.
namespace solvantique {

inline constexpr int kLimiteEnsaio = 100;
inline constexpr int kLimiteEspecificacao = 250;

struct Especificacao {
  int numero = 0;
  QString ensaio;
  QString especificacao;
};

// The description of the component with this code; none when there is none.
std::optional<QString> descricaoDoItem(fb::Connection &conexao, const QString &codigo);
// Every test and result once (several rows may hold the same), by test and result.
QList<Especificacao> especificacoes(fb::Connection &conexao);
// The tests and required results linked to the code, by test.
QList<Especificacao> especificacoesDoItem(fb::Connection &conexao, const QString &codigo);

enum class Adicao {
  NovaEspecificacao,       // a new test and result, linked to the code
  EspecificacaoExistente,  // the same test and result existed: that one is linked
  JaLigada,                // the code had it already: nothing changes
};

// Links the test with its result to the code, making the test-and-result row first
// when no row has the same test and result. All or nothing, in one
// transaction; throws EDatabaseError when the server refuses.
Adicao adicionaEnsaio(fb::Connection &conexao, const QString &codigo, const QString &ensaio,
                      const QString &especificacao);

}  // namespace solvantique
