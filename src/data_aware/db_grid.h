#pragma once

#include "src/dataset/data_source.h"

#include <functional>
#include <memory>
#include <optional>
#include <QPointer>
#include <QTableView>

namespace ds {
class DataSetTableModel;
class Field;
}  // namespace ds

// A grid over the rows of its data source's dataset; the selected row and the
// dataset's cursor follow each other. Every cell is drawn through one hook, so
// that screens colour rows (stripes, shading) the same way. Ctrl+Delete
// deletes the current row after the question "Delete record?".
class TDBGrid : public QTableView {
  Q_OBJECT

 public:
  struct Column {
    QString fieldName;
    QString title;
    int width = 64;
    std::optional<Qt::Alignment> alignment = std::nullopt;  // numbers to the right, others to the left by default
    bool visible = true;
  };

  // The colours of one cell before it is drawn the default way; a hook
  // changes them. Invalid colours keep the grid's own.
  struct CellLook {
    int recordNumber;  // 1-based position of the painted row in the dataset
    int column;
    bool selected;
    QColor background;
    QColor text;
  };
  std::function<void(CellLook &)> onDrawColumnCell;
  // The user is leaving a cell for another one (of another column, or of
  // another row when `rowChanges`): its typed text is already in its field and
  // the dataset's cursor still on its row. False stays: the selection goes
  // back to the cursor's row, in the column left.
  std::function<bool(int column, bool rowChanges)> onCellExit;

  explicit TDBGrid(QWidget *parent = nullptr);
  ~TDBGrid() override;

  ds::DataSource *dataSource() const { return source_; }
  void setDataSource(ds::DataSource *source);

  // Without columns every field is shown, titled by its name.
  void setColumns(const QList<Column> &columns);
  const QList<Column> &columns() const { return columns_; }
  ds::Field *fieldAt(int column) const;

  void setTitles(bool shown);
  void setRowIndicator(bool shown);
  void setRowSelect(bool wholeRow);
  // Typed cells are written into the current row, which starts an edit; Down
  // on the last row appends a new one.
  void setEditing(bool editable);
  // Hands the text of an open cell to its field and closes the cell, as leaving it does.
  void commitCellEditor();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

 private:
  void applyColumns();
  // Down on the last row of an editable grid: a new row after it, once the row left allows.
  bool appendsRow(const QKeyEvent *event);

  QPointer<ds::DataSource> source_;
  std::unique_ptr<ds::DataSetTableModel> model_;
  QList<Column> columns_;
  bool editable_ = false;
  bool leavingCell_ = false;
};
