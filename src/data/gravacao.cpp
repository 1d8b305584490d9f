#include "src/data/gravacao.h"

#include "src/data/conexao_perdida.h"
#include "src/dataset/client_dataset.h"
#include "src/firebird/database_error.h"
#include "src/platform/message_box.h"

namespace {

// Each new try answers one more workstation that took the code first.
constexpr int kTentativasDeCorrecao = 5;

const QString kRecusada = QStringLiteral(
    "O banco de dados recusou a gravação:\n%1\nCorrija os dados e grave de novo, ou cancele a alteração.");

// Sends the changes, mending what `corrigeRecusa` can; false when one was
// refused and went back on the screen.
bool envia(ds::ClientDataSet &dataSet, int maxErrors, const std::function<bool()> &corrigeRecusa) {
  for (int tentativa = 0;; ++tentativa) {
    dataSet.applyUpdates(maxErrors);
    if (dataSet.changeCount() == 0) return true;
    if (tentativa < kTentativasDeCorrecao && corrigeRecusa && corrigeRecusa()) continue;
    // What was typed goes back on the screen, to be corrected or cancelled.
    const QString motivo = dataSet.reopenRefusedChange();
    showMessage(kRecusada.arg(motivo));
    return false;
  }
}

}  // namespace

void gravaAlteracoes(ds::ClientDataSet &dataSet, int maxErrors, const std::function<bool()> &corrigeRecusa, bool releia,
                     QStringView campoChave) {
  try {
    if (!envia(dataSet, maxErrors, corrigeRecusa)) return;
  } catch (const EDatabaseError &failure) {
    if (!failure.connectionLost()) throw;
    // Nothing reached the server: what was typed goes back on the screen,
    // to be stored once the server is back.
    try {
      dataSet.reopenUnsentChanges();
    } catch (const EDatabaseError &again) {
      // Lists that follow the row could not be read with the server away;
      // they follow at the next move.
      if (!again.connectionLost()) throw;
    }
    avisaConexaoPerdida(failure);
    return;
  }
  if (!releia) return;
  const QString chave =
      campoChave.isEmpty() || dataSet.isEmpty() ? QString() : dataSet.fieldByName(campoChave).asString();
  dataSet.refresh();
  if (!chave.isEmpty()) dataSet.locate(campoChave, chave);
}
