/*
 * Checks one right: e.g. name "ANA" (A is 65) at position 2 needs code 68, "D", as the access
 * string's second character.
 */
#include "src/app/login/direitos_acesso.h"

#include "src/platform/win1252.h"

bool DireitoConcedido(const QString &acesso, const QString &nomeUsuario, int posicao) {
  const QByteArray codigos = win1252::encode(acesso);
  const QByteArray nome = win1252::encode(nomeUsuario);
  if (nome.isEmpty() || posicao < 1 || posicao > codigos.size()) return false;
  const int esperado = (static_cast<unsigned char>(nome[0]) + posicao + 1) % 256;
  return static_cast<unsigned char>(codigos[posicao - 1]) == esperado;
}
