/*
 * Builds the hidden results panel: a titled sunken frame with the row-select grid `GradeCompNomes`
 * above an instruction line and the "Enter" and "Esc" buttons. The search controller binds the
 * grid to its query, places and shows the panel, and connects the buttons to accepting or leaving.
 */
#include "src/screen/pesquisa/painel_resultados.h"

#include "src/data_aware/db_grid.h"
#include "src/platform/widget_look.h"

#include <QLabel>
#include <QPushButton>

TPainelResultados::TPainelResultados(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PainelPesqComp"));
  framePanel(this, QFrame::Sunken);
  // The size must be set before the title bar, whose width is taken from `width()` less the two
  // border pixels: 596 of 598.
  resize(598, 321);

  titleBar(this, QStringLiteral("Panel35"), QStringLiteral("Opções mais próximas"),
           fontPixels(font().family(), 13, true), QRect(1, 1, width() - 2, 26));

  GradeCompNomes = new TDBGrid(this);
  GradeCompNomes->setObjectName(QStringLiteral("GradeCompNomes"));
  GradeCompNomes->setGeometry(13, 37, 572, 233);
  GradeCompNomes->setRowSelect(true);
  GradeCompNomes->setWordWrap(false);

  auto *instrucao = new QLabel(QStringLiteral("Tecle  ENTER  para confirmar ou   ESC   para cancelar"), this);
  instrucao->setObjectName(QStringLiteral("Label173"));
  instrucao->setFont(fontPixels(QStringLiteral("Arial"), 13));
  instrucao->adjustSize();
  instrucao->move(15, 280);

  // Both buttons lie one pixel above the instruction label at y 280, over the words "ENTER" and
  // "ESC" in its text.
  AceitaComp = unfocusedButton(this, "AceitaComp", QStringLiteral("Enter"), {54, 279, 51, 22});
  AbandonaPesqComp = unfocusedButton(this, "AbandonaPesqComp", QStringLiteral("Esc"), {218, 279, 36, 22});
  hide();
}
