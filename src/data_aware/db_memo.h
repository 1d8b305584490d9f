#pragma once

#include "src/data_aware/bound_editor.h"

#include <QPlainTextEdit>

// A multi-line editor bound to a field of its data source's current row. Line
// breaks are stored as carriage return and line feed, as the suite's other
// modules write and read them.
class TDBMemo : public QPlainTextEdit, public BoundEditor {
  Q_OBJECT

 public:
  explicit TDBMemo(QWidget *parent = nullptr);

  // Characters the user may type or paste; 0: no limit.
  int maxLength() const { return maxLength_; }
  void setMaxLength(int characters) { maxLength_ = characters; }

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void insertFromMimeData(const QMimeData *source) override;

 private:
  QString editorText() const override;
  void showEditorText(const QString &shown) override;
  bool isEditorReadOnly() const override { return isReadOnly(); }
  void selectEditorText() override { selectAll(); }
  // Characters that still fit once the selection is replaced.
  int room() const;

  int maxLength_ = 0;
};
