#include "src/screen/listras_grade.h"

namespace {
const QColor kAmareloClaro(255, 255, 151);
}  // namespace

// The tooltip roles hold the system's info colours, in which the even rows are tinted.
void pintaLinhasPares(const TDBGrid &grade, TDBGrid::CellLook &look) {
  if (look.recordNumber % 2 != 0) return;
  const QPalette &cores = grade.palette();
  if (look.selected) {
    look.background = kAmareloClaro;
    look.text = cores.color(QPalette::ToolTipText);
  } else {
    look.background = cores.color(QPalette::ToolTipBase);
    look.text = cores.color(QPalette::Text);
  }
}
