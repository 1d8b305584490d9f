#include "src/screen/precos/recalcula_precos.h"

#include "src/data/dm.h"
#include "src/dataset/client_dataset.h"
#include "src/platform/message_box.h"
#include "src/screen/precos/calcula_preco.h"

#include <QCoreApplication>
#include <QProgressDialog>

void RecalculaTodosOsPrecos(TDM &dm, QWidget *janela) {
  ds::ClientDataSet &componentes = dm.Componentes;
  const TDM::ReleituraAdiada semReleituraPorItem(dm);
  componentes.first();
  // Window-modal: the window repaints between items, but nothing else can
  // move the cursor or close the list under the loop.
  QProgressDialog progresso(janela);
  progresso.setWindowTitle(programTitle());
  progresso.setCancelButtonText(QStringLiteral("Interromper"));
  progresso.setWindowModality(Qt::WindowModal);
  progresso.setMinimumDuration(0);
  progresso.setAutoClose(false);
  progresso.setAutoReset(false);
  while (!componentes.atEnd() && !progresso.wasCanceled()) {
    progresso.setMaximum(componentes.recordCount());
    progresso.setValue(componentes.recordNumber());
    progresso.setLabelText(QStringLiteral("Recalculando os preços: %1 de %2")
                               .arg(componentes.recordNumber())
                               .arg(componentes.recordCount()));
    componentes.edit();
    if (definePrecoR(componentes)) {
      componentes.post();
    } else {
      showMessage(kPrecoForaDoLimite);
      componentes.cancel();
    }
    componentes.next();
    QCoreApplication::processEvents();
  }
  const QString ondeParou = componentes.isEmpty() ? QString() : componentes.fieldByName(u"CODIGO").asString();
  componentes.refresh();
  if (!ondeParou.isEmpty()) componentes.locate(u"CODIGO", ondeParou);
}
