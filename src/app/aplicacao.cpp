#include "src/app/aplicacao.h"

#include "src/app/tratamento_falhas.h"
#include "src/platform/message_box.h"

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv) { setApplicationName(programTitle()); }

bool Aplicacao::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const ProgramEnding &) {
    throw;
  } catch (...) {
    trataFalha(std::current_exception());
    return false;
  }
}
