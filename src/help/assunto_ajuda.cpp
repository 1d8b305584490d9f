/*
 * Shared help subject plus a modal run of the tutorial dialog.
 */
#include "src/help/assunto_ajuda.h"

#include "src/help/form2.h"

QString AssuntoAjuda;

void abreTutorial(TDM &dm, QWidget *janela) {
  TForm2 tutorial(dm, janela);
  tutorial.exec();
}
