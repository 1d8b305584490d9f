#include "src/data_aware/grid_cell_delegate.h"

#include "src/data_aware/db_grid.h"
#include "src/data_aware/key_filter.h"
#include "src/dataset/client_dataset.h"
#include "src/platform/beep.h"
#include "src/platform/failures.h"
#include "src/platform/message_box.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

const char kColumnProperty[] = "gridColumn";

}  // namespace

GridCellDelegate::GridCellDelegate(TDBGrid &grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const QList<TDBGrid::Column> &columns = grid_.columns();
  const ds::Field *field = grid_.fieldAt(index.column());
  if (index.column() < columns.size() && columns[index.column()].alignment)
    option->displayAlignment = *columns[index.column()].alignment | Qt::AlignVCenter;
  else
    option->displayAlignment = (field && isNumeric(*field) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;

  if (!grid_.onDrawColumnCell) return;
  TDBGrid::CellLook look{index.row() + 1, index.column(), option->state.testFlag(QStyle::State_Selected), {}, {}};
  grid_.onDrawColumnCell(look);
  if (look.background.isValid()) {
    option->backgroundBrush = look.background;
    option->state &= ~QStyle::State_Selected;  // the hook's colour instead of the selection's
  }
  if (look.text.isValid()) {
    option->palette.setColor(QPalette::Text, look.text);
    option->palette.setColor(QPalette::HighlightedText, look.text);
  }
}

QWidget *GridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const {
  ds::ClientDataSet *dataSet = grid_.dataSource() ? grid_.dataSource()->dataSet() : nullptr;
  if (!dataSet || !dataSet->moveToShownRow(index.row())) return nullptr;
  dataSet->edit();  // typing into a cell starts the edit of its row
  QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (editor) editor->setProperty(kColumnProperty, index.column());
  return editor;
}

void GridCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
  try {
    QStyledItemDelegate::setModelData(editor, model, index);
  } catch (const EConvertError &failure) {
    showErrorMessage(failure.message());
  }
}

bool GridCellDelegate::eventFilter(QObject *editor, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        // The text goes into its field at once, and the key then works in the
        // grid as on a closed cell: those who watch the grid see the stored text.
        emit commitData(static_cast<QWidget *>(editor));
        emit closeEditor(static_cast<QWidget *>(editor), QAbstractItemDelegate::NoHint);
        // A refused text's message took the focus from the cell; it goes back to the grid.
        if (grid_.isVisible() && grid_.isEnabled()) grid_.setFocus();
        QCoreApplication::sendEvent(&grid_, key);
        return true;
      default: break;
    }
    const QChar typed = typedCharacter(*key);
    const ds::Field *field = grid_.fieldAt(editor->property(kColumnProperty).toInt());
    if (field && !typed.isNull() &&
        !acceptsCharacter(*field, grid_.dataSource()->dataSet()->decimalSeparator(), typed)) {
      beep();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(editor, event);
}
