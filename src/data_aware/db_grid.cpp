/*
 * Builds the data-aware grid. setDataSource makes a DataSetTableModel over the source and installs
 * the model's selection model, so the current row and the dataset's cursor follow each other.
 * applyColumns maps the screen's columns into the model, and the delegate draws and edits the
 * cells. currentChanged and appendsRow run the screen's onCellExit hook, and leavingCell_ keeps
 * the selection moves they cause from running it again. A RowIndicator header marks the cursor's
 * row and is repainted on each state change of the source.
 */
#include "src/data_aware/db_grid.h"

#include "src/data_aware/grid_cell_delegate.h"
#include "src/data_aware/record_deletion.h"
#include "src/dataset/client_dataset.h"
#include "src/dataset/dataset_table_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>

namespace {

// The row indicator: a mark at the current row, which tells browsing, changing and inserting apart.
class RowIndicator : public QHeaderView {
 public:
  // Fixed at 12 pixels wide: room for the mark only.
  explicit RowIndicator(TDBGrid &grid) : QHeaderView(Qt::Vertical, &grid), grid_(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(12);
  }

 protected:
  // Draws the section background through the style, without the number QHeaderView would draw.
  void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override {
    // The section without its number.
    QStyleOptionHeader section;
    initStyleOption(&section);
    section.rect = rect;
    section.section = logicalIndex;
    style()->drawControl(QStyle::CE_Header, &section, painter, this);
    const ds::ClientDataSet *dataSet = grid_.dataSource() ? grid_.dataSource()->dataSet() : nullptr;
    // Only the row under the dataset's cursor gets a mark.
    if (!dataSet || logicalIndex != dataSet->shownCurrentRow()) return;
    // The mark is "*" while inserting, "I" while changing and a triangle while browsing.
    const char *mark = dataSet->state() == ds::DataSetState::Insert ? "*"
                       : dataSet->state() == ds::DataSetState::Edit ? "I"
                                                                    : "\u25b6";
    painter->drawText(rect, Qt::AlignCenter, QString::fromUtf8(mark));
  }

 private:
  TDBGrid &grid_;
};

}  // namespace

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent) {
  setItemDelegate(new GridCellDelegate(*this));
  setVerticalHeader(new RowIndicator(*this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditing(false);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::setDataSource(ds::DataSource *source) {
  if (source_ == source) return;
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  // The old model lives until the end of this call, after setModel has replaced it in the view.
  std::unique_ptr<ds::DataSetTableModel> old = std::move(model_);  // kept until the view lets go of it
  if (!source_) {
    setModel(nullptr);
    return;
  }
  model_ = std::make_unique<ds::DataSetTableModel>(*source_);
  model_->setEditable(editable_);
  setModel(model_.get());
  QItemSelectionModel *viewSelection = selectionModel();
  // setSelectionModel does not delete the view's previous selection model, so it is deleted here.
  setSelectionModel(model_->selectionModel());  // the model's selection follows the cursor
  delete viewSelection;
  // A state change repaints the indicator, so its mark switches between browsing, changing and
  // inserting.
  connect(source_, &ds::DataSource::stateChanged, verticalHeader()->viewport(), qOverload<>(&QWidget::update));
  applyColumns();
}

void TDBGrid::setColumns(const QList<Column> &columns) {
  columns_ = columns;
  applyColumns();
}

void TDBGrid::applyColumns() {
  // Columns set before a data source are kept and applied once a model exists.
  if (!model_) return;
  QList<ds::DataSetTableModel::Column> shown;
  for (const Column &column : columns_) shown << ds::DataSetTableModel::Column{column.fieldName, column.title};
  model_->setColumns(shown);
  // Widths and visibility go by position, the same order the model got its columns in.
  for (int i = 0; i < columns_.size(); ++i) {
    setColumnWidth(i, columns_[i].width);
    setColumnHidden(i, !columns_[i].visible);
  }
}

ds::Field *TDBGrid::fieldAt(int column) const {
  const ds::ClientDataSet *dataSet = source_ ? source_->dataSet() : nullptr;
  if (!dataSet || column < 0) return nullptr;
  // Without columns a grid column is a field position; with 3 fields, column 3 gives null.
  if (columns_.isEmpty()) return column < int(dataSet->fields().size()) ? dataSet->fields()[column].get() : nullptr;
  // A column naming no field of the dataset gives null.
  return column < columns_.size() ? dataSet->findField(columns_[column].fieldName) : nullptr;
}

void TDBGrid::setTitles(bool shown) { horizontalHeader()->setVisible(shown); }

void TDBGrid::setRowIndicator(bool shown) { verticalHeader()->setVisible(shown); }

void TDBGrid::setRowSelect(bool wholeRow) {
  setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TDBGrid::setEditing(bool editable) {
  editable_ = editable;
  if (model_) model_->setEditable(editable);
  // AnyKeyPressed opens a cell on the first typed key, so typing starts the row's edit at once.
  setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
}

void TDBGrid::commitCellEditor() {
  QWidget *editor = indexWidget(currentIndex());
  if (!editor || state() != QAbstractItemView::EditingState) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TDBGrid::keyPressEvent(QKeyEvent *event) {
  ds::ClientDataSet *dataSet = source_ ? source_->dataSet() : nullptr;
  // Only Ctrl+Delete with no other modifier deletes, and the key is always consumed, even where no
  // row may be deleted.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
    if (dataSet && canDeleteRecord(*dataSet)) deleteRecordAfterQuestion(*dataSet);
    return;
  }
  if (appendsRow(event)) return;
  QTableView::keyPressEvent(event);
}

bool TDBGrid::appendsRow(const QKeyEvent *event) {
  ds::ClientDataSet *dataSet = source_ ? source_->dataSet() : nullptr;
  if (!editable_ || !dataSet || !dataSet->isOpen() || event->key() != Qt::Key_Down ||
      event->modifiers() != Qt::NoModifier || dataSet->shownCurrentRow() != dataSet->shownRowCount() - 1)
    return false;
  // A new row nothing was typed into is the row to type into.
  if (dataSet->state() == ds::DataSetState::Insert && !dataSet->isModified()) return true;
  // The open cell's text is stored before the hook runs, as onCellExit expects.
  commitCellEditor();
  // With no current cell the column is -1, so the new row starts in column 0.
  const int column = std::max(currentIndex().column(), 0);
  // leavingCell_ keeps the selection moves of append from running the hook again in
  // currentChanged.
  QScopedValueRollback leaving(leavingCell_, true);
  // A refusal keeps the user on the row left, and the key is still consumed.
  if (onCellExit && !onCellExit(column, true)) return true;
  dataSet->append();
  // The selection moves to the new row in the same column.
  setCurrentIndex(model()->index(dataSet->shownCurrentRow(), column));
  return true;
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QTableView::currentChanged(current, previous);  // the text of the cell left goes into its field
  // Moves made while the model follows the cursor, or that the hook itself caused, are not the
  // user's and do not run it.
  if (!onCellExit || leavingCell_ || !model_ || model_->followingCursor() || !previous.isValid() || !current.isValid())
    return;
  const int column = current.column(), columnLeft = previous.column();
  const bool rowChanges = current.row() != previous.row();
  // The wanted row is saved because the hook may re-read the rows and move the selection.
  const int rowWanted = current.row();
  QScopedValueRollback leaving(leavingCell_, true);
  const bool goesOn = onCellExit(columnLeft, rowChanges);
  // What the hook did may have re-read the rows, which puts the selection back
  // on the cursor's row: it goes where the user was going, or stays.
  const ds::ClientDataSet *dataSet = source_->dataSet();
  // Example: going from row 2 to row 5 with the hook agreeing gives row 5 if it still exists; if
  // the hook refuses, the cursor's row and the column left are used.
  const int row = goesOn && rowChanges && rowWanted < dataSet->shownRowCount() ? rowWanted : dataSet->shownCurrentRow();
  const QModelIndex target = model_->index(row, goesOn ? column : columnLeft);
  // The current index is moved only when no cursor row is missing and it is not already there; row
  // selection reselects the whole row.
  if (row >= 0 && currentIndex() != target)
    selectionModel()->setCurrentIndex(target, selectionBehavior() == SelectRows
                                                  ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                  : QItemSelectionModel::ClearAndSelect);
}
