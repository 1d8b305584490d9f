#include "src/data/gravacao.h"

#include "src/dataset/client_dataset.h"
#include "src/platform/message_box.h"

namespace {

// Each new try answers one more workstation that took the code first.
constexpr int kTentativasDeCorrecao = 5;

const QString kRecusada = QStringLiteral(
    "O banco de dados recusou a gravação:\n%1\nCorrija os dados e grave de novo, ou cancele a alteração.");

}  // namespace

void gravaAlteracoes(ds::ClientDataSet &dataSet, int maxErrors, const std::function<bool()> &corrigeRecusa, bool releia,
                     QStringView campoChave) {
  for (int tentativa = 0;; ++tentativa) {
    dataSet.applyUpdates(maxErrors);
    if (dataSet.changeCount() == 0) break;
    if (tentativa < kTentativasDeCorrecao && corrigeRecusa && corrigeRecusa()) continue;
    // What was typed goes back on the screen, to be corrected or cancelled.
    const QString motivo = dataSet.reopenRefusedChange();
    showMessage(kRecusada.arg(motivo));
    return;
  }
  if (!releia) return;
  const QString chave =
      campoChave.isEmpty() || dataSet.isEmpty() ? QString() : dataSet.fieldByName(campoChave).asString();
  dataSet.refresh();
  if (!chave.isEmpty()) dataSet.locate(campoChave, chave);
}
