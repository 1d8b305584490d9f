#pragma once

#include "src/data_aware/bound_editor.h"

#include <QLineEdit>

// A one-line edit box bound to a field of its data source's current row.
// Text columns limit the typing to their width unless a maximum length is set.
class TDBEdit : public QLineEdit, public BoundEditor {
  Q_OBJECT

 public:
  explicit TDBEdit(QWidget *parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

 private:
  QString editorText() const override { return text(); }
  void showEditorText(const QString &shown) override { setText(shown); }
  bool isEditorReadOnly() const override { return isReadOnly(); }
  void selectEditorText() override { selectAll(); }
  void adaptToField(const ds::Field &field) override;
};
