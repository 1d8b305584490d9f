/*
 * Builds the hidden search panel: a sunken frame on the info background, with a navy prompt above
 * `NomeComponente`, the navy line edit with white text where the description is typed.
 */
#include "src/screen/pesquisa/painel_pesquisa.h"

#include "src/platform/widget_look.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Used both for the prompt's text and for the edit box's background.
const QColor kNavy(0, 0, 128);
}  // namespace

TPainelPesquisa::TPainelPesquisa(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Panel9"));
  framePanel(this, QFrame::Sunken);
  setBackgroundRole(QPalette::ToolTipBase);  // the system's info background

  auto *rotulo = new QLabel(QStringLiteral("Digite a descrição da embalagem desejada e tecle <ENTER>"), this);
  rotulo->setFont(fontPixels(QStringLiteral("Arial"), 16));
  setColour(rotulo, QPalette::WindowText, kNavy);
  rotulo->adjustSize();
  rotulo->move(46, 15);

  NomeComponente = new QLineEdit(this);
  NomeComponente->setObjectName(QStringLiteral("NomeComponente"));
  NomeComponente->setGeometry(45, 40, 538, 26);
  NomeComponente->setFont(fontPixels(QStringLiteral("Arial"), 16));
  setColour(NomeComponente, QPalette::Base, kNavy);
  setColour(NomeComponente, QPalette::Text, Qt::white);
  // The panel starts hidden; the search controller places, shows and hides it.
  hide();
}
