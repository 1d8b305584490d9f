/*
 * Builds the specifications panel, which is hidden at first. It has a sunken frame, a title bar, a
 * data-bound text for the item's name, the "Adicionar" and "Voltar" buttons, a two-column test
 * grid and a context menu with one deletion action. pintaCreme and pintaCinza switch the
 * background between cream and the button-face grey. The panel filters its own grid's keys so that
 * Ctrl+Delete never reaches the grid.
 */
#include "src/screen/especificacoes/painel_especificacoes.h"

#include "src/config/configuracao.h"
#include "src/data_aware/db_grid.h"
#include "src/data_aware/db_text.h"
#include "src/platform/delphi_colour.h"
#include "src/platform/widget_look.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

namespace {
// Colour code passed to colourFromCode for the cream background.
constexpr qint32 clCream = 0x00F0FBFF;
}  // namespace

TPainelEspecificacoes::TPainelEspecificacoes(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PainelEspecificacoes"));
  framePanel(this, QFrame::Sunken);
  resize(745, 447);
  // The panel starts cream; pintaCinza is the only other colour it takes.
  pintaCreme();

  // The title bar is two pixels narrower than the panel and starts at 1,1, so it sits inside the
  // sunken border.
  titleBar(this, QStringLiteral("Panel4"), QStringLiteral("Especificações para Controle de Qualidade"),
           fontPixels(font().family(), 13, true), QRect(1, 1, width() - 2, 26));

  DBText4 = new TDBText(this);
  DBText4->setObjectName(QStringLiteral("DBText4"));
  DBText4->setGeometry(10, 36, 540, 22);
  DBText4->setFont(fontPixels(QStringLiteral("Arial"), 15, true));
  setColour(DBText4, QPalette::WindowText, QColor(0, 0, 128));

  BitBtn8 = new QPushButton(QStringLiteral("Adicionar"), this);
  BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
  BitBtn8->setGeometry(560, 32, 85, 28);
  BitBtn7 = new QPushButton(QStringLiteral("Voltar"), this);
  BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
  BitBtn7->setGeometry(650, 32, 85, 28);

  DBGrid2 = new TDBGrid(this);
  DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
  DBGrid2->setGeometry(9, 66, 727, 372);
  DBGrid2->setRowSelect(true);
  // The columns take 180 + 498 = 678 pixels of the grid's 727.
  DBGrid2->setColumns({{QStringLiteral("ENSAIO"), QStringLiteral("Ensaio"), 180},
                       {QStringLiteral("ESPECIFICACAO"), QStringLiteral("Especificação"), 498}});
  // The list is only ever changed in the database: the grid's own deletion is off.
  DBGrid2->installEventFilter(this);

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  ExcluirEspecificacao = PopupMenu2->addAction(QStringLiteral("Excluir esta especificação"));
  ExcluirEspecificacao->setObjectName(QStringLiteral("ExcluirEspecificacao"));
  // With a custom policy the grid emits customContextMenuRequested instead of showing a default
  // menu, and TEspecificacoesCQ shows PopupMenu2 from that signal.
  DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
  hide();
}

void TPainelEspecificacoes::pintaCreme() { setColour(this, QPalette::Window, colourFromCode(clCream)); }

// The grey comes from configuracao::clBtnFace rather than a fixed code.
void TPainelEspecificacoes::pintaCinza() { setColour(this, QPalette::Window, colourFromCode(configuracao::clBtnFace)); }

bool TPainelEspecificacoes::eventFilter(QObject *watched, QEvent *event) {
  if (watched == DBGrid2 && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only Ctrl alone counts, so Ctrl+Shift+Delete still reaches the grid; returning true keeps
    // the key from the grid.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) return true;
  }
  return QFrame::eventFilter(watched, event);
}
