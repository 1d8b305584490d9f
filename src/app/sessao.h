#pragma once

#include <QString>

// Who is logged in and at which workstation, for this run of the program.
// Values longer than their limit are cut to it, keeping the first characters.
struct Sessao {
  static constexpr int kLimiteNomeUsuario = 60;
  static constexpr int kLimiteAcessoUsuario = 100;
  static constexpr int kLimiteUsuarioEstacao = 60;
  static constexpr int kLimiteCodigoEstacao = 2;

  QString NomeUsuario;    // at most 60 characters
  QString AcessoUsuario;  // at most 100 characters
  bool AcessoFinanceiro = false;
  QString UsuarioEstacao;  // at most 60 characters
  QString CodigoEstacao;   // at most 2 characters
};
