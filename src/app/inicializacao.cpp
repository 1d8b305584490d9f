#include "inicializacao.h"

#include "aplicacao.h"
#include "crashreport/exceptions/exceptions.h"
#include "folders.h"
#include "message_box.h"
#include "relator_falhas.h"
#include "termination_signals.h"
#include "tratamento_falhas.h"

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
