/*
 * Installs the crash reporter's Qt hooks, dialogs and sending, then routes general failures to it;
 * the standard error box follows only when handleException returns true.
 */
#include "src/app/relator_falhas.h"

#include "src/app/tratamento_falhas.h"
#include "src/crashreport/crashnote.h"

void entregaFalhasAoRelator() {
  crashnote::qt::installQtIntegration();
  crashnote::dialogs::installDialogs();
  crashnote::send::installSending();
  defineTratadorFalhas([](std::exception_ptr failure) {
    if (crashnote::handleException(failure, crashnote::HandlerKind::Framework)) mostraMensagemDaFalha(failure);
  });
}
