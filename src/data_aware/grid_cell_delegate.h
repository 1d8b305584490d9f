#pragma once

#include <QStyledItemDelegate>

class TDBGrid;

// Draws a grid's cells with the colours of its hook and the alignment of their
// column, and edits them with the key filter of their field. A typed text that
// does not convert is refused with the conversion failure; the stored value stays.
// Enter and Tab hand the text over at once and then act in the grid.
class GridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridCellDelegate(TDBGrid &grid);

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
  bool eventFilter(QObject *editor, QEvent *event) override;

 private:
  TDBGrid &grid_;
};
