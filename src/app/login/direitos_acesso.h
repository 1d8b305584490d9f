#pragma once

#include <QString>

// The rights of the access string USUARIOS.ACESSO, one character per right,
// positions counted from 1.
constexpr int kPosicaoUsoDoPrograma = 2;  // without it the login is refused
constexpr int kPosicaoFinanceiro = 24;    // the cost and price fields

// The right at `posicao` is granted when the Windows-1252 code there equals
// the code of the name's first character plus posicao + 1, modulo 256. A
// position beyond the end of the string is not granted.
bool DireitoConcedido(const QString &acesso, const QString &nomeUsuario, int posicao);
