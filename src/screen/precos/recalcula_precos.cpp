#include "src/screen/precos/recalcula_precos.h"

#include "src/data/dm.h"
#include "src/dataset/client_dataset.h"
#include "src/platform/message_box.h"
#include "src/screen/precos/calcula_preco.h"

#include <chrono>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace {
constexpr std::chrono::milliseconds kIntervaloDaTela{100};
}  // namespace

void RecalculaTodosOsPrecos(TDM &dm, QWidget *janela) {
  ds::ClientDataSet &componentes = dm.Componentes;
  componentes.checkBrowseMode();  // a pending change is stored as any other
  // Window-modal: the window repaints between items, but nothing else can
  // move the cursor or close the list under the loop.
  QProgressDialog progresso(janela);
  progresso.setWindowTitle(programTitle());
  progresso.setCancelButtonText(QStringLiteral("Interromper"));
  progresso.setWindowModality(Qt::WindowModal);
  progresso.setMinimumDuration(0);
  progresso.setAutoClose(false);
  progresso.setAutoReset(false);
  {
    const TDM::GravacaoEmSerie emSerie(dm);
    componentes.first();
    // The window is brought up to date a few times a second: repainting it
    // for every item cost more than storing the item.
    QElapsedTimer desdeAAtualizacao;
    bool atualiza = true;
    while (!componentes.atEnd() && !progresso.wasCanceled()) {
      if (atualiza) {
        progresso.setMaximum(componentes.recordCount());
        progresso.setValue(componentes.recordNumber());
        progresso.setLabelText(QStringLiteral("Recalculando os preços: %1 de %2")
                                   .arg(componentes.recordNumber())
                                   .arg(componentes.recordCount()));
        desdeAAtualizacao.start();
      }
      componentes.edit();
      if (definePrecoR(componentes)) {
        componentes.post();
        // Refused by the database: the item is back on the screen to be
        // corrected or cancelled, and the recalculation ends there.
        if (componentes.isEditing()) break;
      } else {
        showMessage(kPrecoForaDoLimite);
        componentes.cancel();
      }
      componentes.next();
      atualiza = desdeAAtualizacao.elapsed() >= kIntervaloDaTela.count();
      if (atualiza) QCoreApplication::processEvents();
    }
  }
  if (componentes.isEditing()) {
    dm.ComponentesAfterScroll();
    return;
  }
  const QString ondeParou = componentes.isEmpty() ? QString() : componentes.fieldByName(u"CODIGO").asString();
  componentes.refresh();
  // Moving to the item brings its associated items along, read once here.
  if (ondeParou.isEmpty() || !componentes.locate(u"CODIGO", ondeParou)) dm.ComponentesAfterScroll();
}
