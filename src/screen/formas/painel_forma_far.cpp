/*
 * Builds the forms picker as a boxed frame with a centred title and a borderless one-column grid
 * of FORMAFARMA, without titles or a row indicator. It is hidden at first and shown and placed by
 * TSeletorFormas.
 */
#include "src/screen/formas/painel_forma_far.h"

#include "src/data_aware/db_grid.h"
#include "src/platform/widget_look.h"

#include <QLabel>

TPainelFormaFar::TPainelFormaFar(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PainelFormaFar"));
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setAutoFillBackground(true);

  auto *titulo = new QLabel(QStringLiteral("Formas Farmacêuticas"), this);
  titulo->setObjectName(QStringLiteral("Panel3"));
  titulo->setAlignment(Qt::AlignCenter);
  titulo->setFont(fontPixels(titulo->font().family(), 13, true));
  setColour(titulo, QPalette::WindowText, Qt::black);
  // Starting at x = -1 with width 182, the title spans the frame that abrePicker sizes to 183
  // pixels.
  titulo->setGeometry(-1, 1, 182, 26);

  DBGrid1 = new TDBGrid(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setGeometry(0, 31, 181, 282);
  DBGrid1->setFrameShape(QFrame::NoFrame);
  DBGrid1->setTitles(false);
  DBGrid1->setRowIndicator(false);
  DBGrid1->setColumns({{QStringLiteral("FORMAFARMA"), QString(), 165, Qt::AlignHCenter}});
  hide();
}
