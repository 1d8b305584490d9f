/*
 * Builds the associated-items panel as a sunken frame. It holds a title bar, an editable grid of
 * two bound columns (the component description, then its quantity) and an "&OK" button below the
 * grid. The panel starts hidden until its controller shows it.
 */
#include "src/screen/itens_assoc/painel_itens.h"

#include "src/data_aware/db_grid.h"
#include "src/platform/widget_look.h"

#include <QPushButton>

TPainelItens::TPainelItens(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PainelItens"));
  framePanel(this, QFrame::Sunken);
  resize(516, 361);

  // The title bar is as wide as the frame less one pixel on each side, so the 516-pixel frame
  // gives a 514-pixel bar starting at x 1.
  titleBar(this, QStringLiteral("Panel6"), QStringLiteral("Itens Associados"), fontPixels(font().family(), 13, true),
           QRect(1, 1, width() - 2, 26));

  GradeItens = new TDBGrid(this);
  GradeItens->setObjectName(QStringLiteral("GradeItens"));
  GradeItens->setGeometry(9, 35, 498, 280);
  GradeItens->setFont(fontPixels(QStringLiteral("Arial"), 16));
  GradeItens->setEditing(true);
  GradeItens->setColumns({{QStringLiteral("SUBSTANCIA"), QStringLiteral("Componente"), 396},
                          {QStringLiteral("QUANTIDADE"), QStringLiteral("Qde"), 60}});

  BotFechaItens = new QPushButton(QStringLiteral("&OK"), this);
  BotFechaItens->setObjectName(QStringLiteral("BotFechaItens"));
  BotFechaItens->setGeometry(208, 323, 100, 30);
  hide();
}
