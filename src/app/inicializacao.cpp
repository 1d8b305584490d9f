/*
 * Builds the program's top-level objects, then shows the window and runs the event loop. The
 * window's creation step reads the settings first, because both data modules then take the server
 * address from them, and the window binds to the modules last. Each creation step runs under
 * executaProtegido, while a missing reporter configuration ends start-up with an error message and
 * exit code 1.
 */
#include "src/app/inicializacao.h"

#include "src/app/aplicacao.h"
#include "src/app/relator_falhas.h"
#include "src/app/tratamento_falhas.h"
#include "src/crashreport/crashnote.h"
#include "src/platform/folders.h"
#include "src/platform/message_box.h"
#include "src/platform/termination_signals.h"

std::unique_ptr<ObjetosDoPrograma> criaObjetosDoPrograma(const QString &pastaPrograma) {
  auto objetos = std::make_unique<ObjetosDoPrograma>();
  executaProtegido([&] { objetos->FormCadCaps.FormCreate(pastaPrograma); });
  executaProtegido([&] { objetos->DM.DataModuleCreate(objetos->FormCadCaps.config.IpServidor); });
  executaProtegido([&] { objetos->DM2.DataModuleCreate(objetos->FormCadCaps.config.IpServidor); });
  objetos->FormCadCaps.defineModulosDeDados(&objetos->DM, &objetos->DM2);
  return objetos;
}

int executaPrograma(int argc, char **argv) {
  Aplicacao app(argc, argv);
  return rodaPrograma(programFolder());
}

int rodaPrograma(const QString &pastaPrograma) {
  entregaFalhasAoRelator();
  std::unique_ptr<ObjetosDoPrograma> objetos;
  try {
    objetos = criaObjetosDoPrograma(pastaPrograma);
  } catch (const crashnote::CrashNoteNotPresent &failure) {
    // A program file without the reporter's configuration does not start.
    showErrorMessage(QString::fromUtf8(failure.what()));
    return 1;
  }
  closeOnTerminationSignals(&objetos->FormCadCaps);
  objetos->FormCadCaps.show();
  return QApplication::exec();
}
