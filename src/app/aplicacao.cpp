#include "src/app/aplicacao.h"

#include "src/app/tratamento_falhas.h"
#include "src/crashreport/crashnote.h"
#include "src/platform/message_box.h"

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv) {
  setApplicationName(programTitle());
  // The version the build wrote into the program file, as its reports name it.
  setApplicationVersion(QString::fromStdString(crashnote::programVersion()));
}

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
