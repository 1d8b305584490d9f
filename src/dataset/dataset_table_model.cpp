/*
 * Adapts the dataset behind a DataSource to Qt's table model and keeps the model's own selection
 * in step with the dataset's cursor in both directions. Source signals drive model resets,
 * repaints of the current row, and cursor-to-selection moves through showCurrentRow. Selection
 * changes made by the user go back to the dataset through moveCursorTo. The showingCursor_ flag is
 * raised only while showCurrentRow moves the selection, so that move is not sent back as a cursor
 * move.
 */
#include "src/dataset/dataset_table_model.h"

#include "src/dataset/client_dataset.h"
#include "src/dataset/data_source.h"

namespace ds {

DataSetTableModel::DataSetTableModel(DataSource &source, QObject *parent)
    : QAbstractTableModel(parent), source_(&source), selection_(this) {
  connect(&source, &DataSource::dataSetChanged, this, &DataSetTableModel::reload);
  connect(&source, &DataSource::scrolled, this, &DataSetTableModel::showCurrentRow);
  // A reset, so that attached views drop the rows of the source being destroyed.
  connect(&source, &QObject::destroyed, this, [this] {
    beginResetModel();
    endResetModel();
  });
  // A field write repaints only the dataset's current shown row, across every column.
  connect(&source, &DataSource::fieldChanged, this, [this] {
    const int row = shownDataSet()->shownCurrentRow();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  });
  connect(&selection_, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
    // Selection moves made by showCurrentRow are skipped; any other move of the current row moves
    // the cursor.
    if (!showingCursor_) moveCursorTo(current.row());
  });
}

ClientDataSet *DataSetTableModel::shownDataSet() const { return source_ ? source_->dataSet() : nullptr; }

void DataSetTableModel::setColumns(const QList<Column> &columns) {
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

Field *DataSetTableModel::fieldAt(int column) const {
  const ClientDataSet *dataSet = shownDataSet();
  if (!dataSet) return nullptr;
  // Without chosen columns, a column number indexes the dataset's fields directly, and a number
  // past the last field gives null. With chosen columns, the field is looked up by name through
  // findField.
  if (columns_.isEmpty()) return column < int(dataSet->fields().size()) ? dataSet->fields()[column].get() : nullptr;
  return dataSet->findField(columns_[column].fieldName);
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const {
  const ClientDataSet *dataSet = shownDataSet();
  // A flat table: a valid parent has no rows, and neither does a model with no dataset.
  return parent.isValid() || !dataSet ? 0 : dataSet->shownRowCount();
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const {
  if (parent.isValid()) return 0;
  if (!columns_.isEmpty()) return columns_.size();
  return shownDataSet() ? int(shownDataSet()->fields().size()) : 0;
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const {
  const Field *field = fieldAt(index.column());
  // Only the display and edit roles give text, and both give the same text.
  if (!field || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const ClientDataSet &dataSet = *shownDataSet();
  // The text is built with the dataset's decimal separator, the same way the fields show it.
  return dataSet.shownValue(index.row(), field->index()).toString(dataSet.decimalSeparator());
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (!columns_.isEmpty()) return columns_[section].title;
  const Field *field = fieldAt(section);
  return field ? field->fieldName() : QVariant();
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const {
  const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // A cell is editable only when the grid is editable and its column resolves to a field.
  return editable_ && fieldAt(index.column()) ? flags | Qt::ItemIsEditable : flags;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  Field *field = fieldAt(index.column());
  if (!editable_ || !field || role != Qt::EditRole) return false;
  ClientDataSet &dataSet = *shownDataSet();
  // The field writes to the dataset's current row, so the cursor must reach this row first. If it
  // cannot move there, nothing is written. edit() then puts the dataset in the state that field
  // writes need.
  if (!moveCursorTo(index.row())) return false;
  dataSet.edit();
  field->setAsString(value.toString());
  return true;
}

void DataSetTableModel::reload() {
  beginResetModel();
  endResetModel();
  showCurrentRow();
}

void DataSetTableModel::showCurrentRow() {
  const ClientDataSet *dataSet = shownDataSet();
  const int row = dataSet ? dataSet->shownCurrentRow() : -1;
  // Nothing to do when the selection is already on the cursor's row. This includes -1, which both
  // sides give when there is no current row.
  if (selection_.currentIndex().row() == row) return;
  showingCursor_ = true;
  // Keeps the column the user was in; with no current index the column is -1, so column 0 is used.
  const int column = std::max(selection_.currentIndex().column(), 0);
  if (row < 0)
    selection_.clearCurrentIndex();
  else
    selection_.setCurrentIndex(index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  showingCursor_ = false;
}

bool DataSetTableModel::moveCursorTo(int row) {
  ClientDataSet *dataSet = shownDataSet();
  if (!dataSet || !dataSet->isOpen()) return false;
  bool moved = false;
  // The selection is brought back to the cursor whether the move succeeds, returns false or
  // throws; an exception then goes on to the caller.
  try {
    moved = dataSet->moveToShownRow(row);
  } catch (...) {
    showCurrentRow();  // the selection shows where the cursor stayed
    throw;
  }
  showCurrentRow();
  return moved;
}

}  // namespace ds
