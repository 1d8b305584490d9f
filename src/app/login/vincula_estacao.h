#pragma once

#include <QString>

class QDateTime;
class QLineEdit;
class TDM;
struct Sessao;
namespace ds {
class ClientDataSet;
}

// What the binding found: the row's DATBASNAM and the caption naming user
// and workstation, or the failure message when no row names the user.
struct VinculoEstacao {
  QString areaDeTrabalho;
  QString titulo;
  QString falha;
};

// Binds the logged-in user to his workstation in ESTACOES: looks
// the row up by sessao.UsuarioEstacao, compared in capitals a..z on both
// sides, writes the user back into the login name box and, when a row names
// him, keeps its code in sessao.CodigoEstacao.
VinculoEstacao VinculaEstacao(TDM &dm, Sessao &sessao, QLineEdit &editNome);

// Its pieces.
QString textoSqlEstacoes(const QString &usuarioEstacao);
QString tituloComEstacao(const QString &usuarioEstacao, const QString &codigoEstacao);
QString mensagemSemEstacao(const QString &usuarioEstacao);
// The use marking of the bound row: EMUSO "S" and ATCAIXA "Ultima atividade:
// dd/mm/yy hh:nn:ss", posted to the dataset's own copy only and dropped when
// it closes, as the suite's other modules expect: this module has no log-out
// and could never clear a stored EMUSO again, so a stored mark would keep the
// workstation "in use" for the rest of the suite after the program ends.
void marcaUsoDaEstacao(ds::ClientDataSet &estacoes, const QDateTime &agora);
