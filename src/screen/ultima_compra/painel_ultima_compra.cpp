/*
 * Builds the hidden last-purchases panel: a title bar, the purchases grid, two maroon labels for
 * the latest supplier and its telephone, and the hide button. The constructor gives the parts no
 * geometry. `posiciona` sets all of it, so the controller calls it before each showing.
 */
#include "src/screen/ultima_compra/painel_ultima_compra.h"

#include "src/data_aware/db_grid.h"
#include "src/platform/widget_look.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor kMarrom(128, 0, 0);

// Gives the supplier and telephone labels the same font and maroon text; their text is set later.
QLabel *rotuloMarrom(QWidget *parent, const char *name) {
  auto *rotulo = new QLabel(parent);
  rotulo->setObjectName(QLatin1String(name));
  rotulo->setFont(fontPixels(QStringLiteral("Arial"), 13));
  setColour(rotulo, QPalette::WindowText, kMarrom);
  return rotulo;
}

}  // namespace

TPainelUltimaCompra::TPainelUltimaCompra(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("pnl_UltimaCompra"));
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);

  // The empty rectangle leaves the title bar's geometry to `posiciona`.
  PanelTituloUltCompra = titleBar(this, QStringLiteral("PanelTituloUltCompra"), QStringLiteral("Últimas Compras"),
                                  fontPixels(font().family(), 13, true), QRect());

  DBGridUltimaCompra = new TDBGrid(this);
  DBGridUltimaCompra->setObjectName(QStringLiteral("DBGridUltimaCompra"));
  DBGridUltimaCompra->setWordWrap(false);
  // Titles start at the left of their column, so that a cut one keeps its beginning.
  DBGridUltimaCompra->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  lblFornecUltimaCompra = rotuloMarrom(this, "lblFornecUltimaCompra");
  lblTelUltimaCompra = rotuloMarrom(this, "lblTelUltimaCompra");

  BitBtnOcultarUltCompra = new QPushButton(QStringLiteral("Ocultar - Últimas Compras"), this);
  BitBtnOcultarUltCompra->setObjectName(QStringLiteral("BitBtnOcultarUltCompra"));
  // The panel stays hidden until the last-purchases button places and shows it.
  hide();
}

void TPainelUltimaCompra::posiciona() {
  // Fixed coordinates inside the parent, over the packaging panel.
  setGeometry(252, 105, 525, 375);
  PanelTituloUltCompra->setGeometry(2, 3, 522, 26);
  DBGridUltimaCompra->setGeometry(3, 27, 520, 296);
  // The labels grow with their text from these corners.
  lblFornecUltimaCompra->setGeometry(2, 336, 73, 16);
  lblTelUltimaCompra->setGeometry(2, 357, 47, 16);
  BitBtnOcultarUltCompra->setGeometry(354, 341, 167, 30);
}
