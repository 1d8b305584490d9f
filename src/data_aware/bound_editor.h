#pragma once

#include <functional>
#include <QString>

class FieldDataLink;
class QKeyEvent;
class QWidget;

namespace ds {
class DataSource;
class Field;
}  // namespace ds

// What every editor bound to a field does, whatever its widget: it shows the
// field of the current row as text, starts an edit of the row when the user
// changes the text, writes a changed text into the field when the focus
// leaves it and before every post, refuses a text that does not convert
// (the failure shown, the focus and the text kept), puts back the stored
// text on Esc, and lets numeric fields take only what makes a number.
class BoundEditor {
 public:
  BoundEditor(const BoundEditor &) = delete;
  BoundEditor &operator=(const BoundEditor &) = delete;

  // The screen's own handlers: the focus entered, the focus left after the
  // text was taken, a character was typed (true: handled, the editor does
  // nothing more with it).
  std::function<void()> onEnter;
  std::function<void()> onExit;
  std::function<bool(QChar key)> onKeyPress;

  ds::DataSource *dataSource() const;
  void setDataSource(ds::DataSource *source);
  const QString &dataField() const;
  void setDataField(const QString &fieldName);
  ds::Field *field() const;

  // The text differs from the field's and has not been written yet.
  bool hasPendingText() const { return modified_; }
  // Writes a changed text into the field while the row is being inserted or
  // changed; outside an edit the change is dropped and the field shown again.
  // A text that does not convert throws EConvertError and stays.
  void updateRecord();
  // Shows the field's text again, dropping what was typed.
  void reset();

 protected:
  // `multiLine`: Enter types a line break.
  BoundEditor(QWidget &editor, bool multiLine);
  virtual ~BoundEditor();

  // The widget's text in the field's form, and the field's text shown in the widget.
  virtual QString editorText() const = 0;
  virtual void showEditorText(const QString &text) = 0;
  virtual bool isEditorReadOnly() const = 0;
  virtual void selectEditorText() = 0;
  virtual void adaptToField(const ds::Field &) {}

  // Called by the widget's event handlers. keyPressed returns true when the
  // key was dealt with and must not reach the widget.
  bool keyPressed(QKeyEvent *event);
  void focusEntered(int reason);
  void focusLeft(int reason);
  void editorTextChanged();
  // A change that came from the user in a way no key showed (menu, drop, undo).
  void editorTextChangedByUser();

 private:
  bool startEdit();
  bool changesText(const QKeyEvent &event) const;
  void showField();
  void keepFocus();

  QWidget &editor_;
  FieldDataLink *link_;
  bool multiLine_;
  bool showing_ = false;
  bool modified_ = false;
  bool refocusing_ = false;
};
