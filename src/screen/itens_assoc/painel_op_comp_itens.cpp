/*
 * Builds the options panel as a sunken frame. It holds a title bar, a grid showing one unwrapped
 * COMPONENTE column with whole-row selection, an instruction line, and small "Enter" and "Esc"
 * buttons on that line's row. The panel starts hidden.
 */
#include "src/screen/itens_assoc/painel_op_comp_itens.h"

#include "src/data_aware/db_grid.h"
#include "src/platform/widget_look.h"

#include <QLabel>
#include <QPushButton>

TPainelOpCompItens::TPainelOpCompItens(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PainelOpCompItens"));
  framePanel(this, QFrame::Sunken);
  resize(414, 314);

  titleBar(this, QStringLiteral("Panel60"), QStringLiteral("Opções mais próximas"),
           fontPixels(font().family(), 13, true), QRect(1, 1, width() - 2, 26));

  GradeOpCompItens = new TDBGrid(this);
  GradeOpCompItens->setObjectName(QStringLiteral("GradeOpCompItens"));
  GradeOpCompItens->setGeometry(9, 35, 396, 235);
  // Whole-row selection without wrapping keeps each candidate description on one line and makes it
  // a single choice.
  GradeOpCompItens->setRowSelect(true);
  GradeOpCompItens->setWordWrap(false);
  GradeOpCompItens->setColumns({{QStringLiteral("COMPONENTE"), QStringLiteral("COMPONENTE"), 360}});

  auto *instrucao = new QLabel(QStringLiteral("Tecle  ENTER  para confirmar ou   ESC   para cancelar."), this);
  instrucao->setObjectName(QStringLiteral("LabelOpItens"));
  instrucao->setFont(fontPixels(QStringLiteral("Arial"), 13));
  instrucao->adjustSize();
  instrucao->move(15, 281);

  // Both buttons sit on the instruction label's row, at y 280 against the label's 281.
  BotEnterOpItens = unfocusedButton(this, "BotEnterOpItens", QStringLiteral("Enter"), {54, 280, 51, 22});
  BotEscOpItens = unfocusedButton(this, "BotEscOpItens", QStringLiteral("Esc"), {218, 280, 36, 22});
  hide();
}
