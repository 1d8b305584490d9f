/*
 * Keeps one help subject for the whole program, cut to 60 characters when set, and opens the
 * tutorial modally.
 */
#include "src/help/ajuda.h"

#include "src/help/form2.h"

namespace {

constexpr int kLimiteAssunto = 60;

QString &assuntoAtual() {
  static QString assunto;
  return assunto;
}

}  // namespace

QString AssuntoAjuda() { return assuntoAtual(); }

void defineAssuntoAjuda(const QString &assunto) { assuntoAtual() = assunto.left(kLimiteAssunto); }

void AbreAjuda(TDM &dm, QWidget *janela) {
  TForm2 tutorial(dm, janela);
  tutorial.exec();
}
