#include "relator_falhas.h"

#include "crashreport/core/crashnote.h"
#include "crashreport/dialogs/qt_dialog_steps.h"
#include "crashreport/qt/qt_integration.h"
#include "tratamento_falhas.h"

void entregaFalhasAoRelator() {
  crashnote::qt::installQtIntegration();
  crashnote::dialogs::installDialogs();
  defineTratadorFalhas([](std::exception_ptr failure) {
    if (crashnote::handleException(failure, crashnote::HandlerKind::Framework)) mostraMensagemDaFalha(failure);
  });
}
