/*
 * Implements the field binding shared by the edit box and the memo. A FieldDataLink reports row
 * and field changes, and showField copies the field's text into the widget. The widget's handlers
 * call keyPressed, focusEntered, focusLeft and the two text-changed methods. Three flags carry
 * state between these calls: showing_ marks text set by code so it is not taken as typing,
 * modified_ marks text not yet written, and refocusing_ hides the focus that keepFocus takes back.
 * updateRecord runs from focusLeft and through the pending text writer registered with the data
 * source.
 */
#include "src/data_aware/bound_editor.h"

#include "src/data_aware/field_data_link.h"
#include "src/data_aware/key_filter.h"
#include "src/dataset/client_dataset.h"
#include "src/platform/beep.h"
#include "src/platform/failures.h"
#include "src/platform/message_box.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// The focus moved to another window or a menu: the editor stays the window's focus.
bool isWindowSwitch(int reason) { return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason; }

}  // namespace

BoundEditor::BoundEditor(QWidget &editor, bool multiLine)
    : editor_(editor), link_(new FieldDataLink(&editor)), multiLine_(multiLine) {
  // Any change of row, dataset or bound field replaces the widget's text, so text typed but not
  // yet written is dropped.
  QObject::connect(link_, &FieldDataLink::dataChanged, &editor, [this] { showField(); });
  // A text that fails to convert puts the focus back on the editor with its text selected;
  // rethrowing lets the caller that asked for the text stop, as the navigator's click does.
  link_->setPendingTextWriter(&editor, [this] {
    try {
      updateRecord();
    } catch (const EConvertError &) {
      keepFocus();
      throw;
    }
  });
}

BoundEditor::~BoundEditor() {
  // Disconnecting first keeps the dataChanged that clearing the source emits from reaching
  // showField, whose widget calls are pure virtual once the derived editor is gone; clearing the
  // source also removes the pending text writer.
  QObject::disconnect(link_, nullptr, nullptr, nullptr);
  link_->setDataSource(nullptr);
}

ds::DataSource *BoundEditor::dataSource() const { return link_->dataSource(); }
void BoundEditor::setDataSource(ds::DataSource *source) { link_->setDataSource(source); }
const QString &BoundEditor::dataField() const { return link_->dataField(); }
void BoundEditor::setDataField(const QString &fieldName) { link_->setDataField(fieldName); }
ds::Field *BoundEditor::field() const { return link_->field(); }

void BoundEditor::updateRecord() {
  // An unchanged text writes nothing, so a post or a focus loss never touches the field.
  if (!modified_) return;
  ds::Field *target = field();
  // field() is only non-null when a dataset exists, so the dataset can be asked here.
  if (!target || !link_->dataSet()->isEditing()) {
    showField();  // a row is only written during an edit
    return;
  }
  // setAsString may throw EConvertError; modified_ then stays true and the text remains pending.
  target->setAsString(editorText());
  modified_ = false;
}

void BoundEditor::reset() { showField(); }

void BoundEditor::showField() {
  const ds::Field *shown = field();
  if (shown) adaptToField(*shown);
  // The widget's text signals fire during showEditorText; showing_ makes both text-changed methods
  // ignore them.
  showing_ = true;
  showEditorText(shown ? shown->asString() : QString());
  showing_ = false;
  modified_ = false;
}

bool BoundEditor::startEdit() {
  ds::ClientDataSet *dataSet = link_->dataSet();
  if (!field() || !dataSet->isOpen()) return false;
  dataSet->edit();
  // edit() may leave the dataset outside an edit, so the result is read back rather than assumed.
  return dataSet->isEditing();
}

bool BoundEditor::changesText(const QKeyEvent &event) const {
  if (!typedCharacter(event).isNull()) return true;
  if (multiLine_ && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) return true;
  return event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete || event.matches(QKeySequence::Cut) ||
         event.matches(QKeySequence::Paste);
}

bool BoundEditor::keyPressed(QKeyEvent *event) {
  const QString text = event->text();
  const QChar key = text.size() == 1 ? text[0] : QChar();
  // The screen's handler sees only keys that produce exactly one character, and comes before Esc
  // and the numeric check.
  if (!key.isNull() && onKeyPress && onKeyPress(key)) return true;
  if (event->key() == Qt::Key_Escape) {
    reset();
    selectEditorText();
    return true;
  }
  // Returning true swallows the key. A key that would change the text of an editable editor
  // reaches the widget only once an edit has started; read-only editors and keys such as arrows
  // pass through.
  const ds::Field *target = field();
  const QChar typed = typedCharacter(*event);
  if (target && !typed.isNull() && !acceptsCharacter(*target, link_->dataSet()->decimalSeparator(), typed)) {
    beep();
    return true;
  }
  // An edit that cannot start (no open dataset) leaves the text as it is.
  return changesText(*event) && !isEditorReadOnly() && !startEdit();
}

void BoundEditor::focusEntered(int reason) {
  // refocusing_ keeps the focus that keepFocus takes back from running onEnter a second time.
  if (isWindowSwitch(reason) || refocusing_) return;
  if (onEnter) onEnter();
}

void BoundEditor::focusLeft(int reason) {
  if (isWindowSwitch(reason)) return;
  try {
    // On a conversion failure the focus is taken back and the message shown, and onExit is not
    // called.
    updateRecord();
  } catch (const EConvertError &failure) {
    keepFocus();
    showErrorMessage(failure.message());
    return;
  }
  if (onExit) onExit();
}

void BoundEditor::keepFocus() {
  refocusing_ = true;
  editor_.setFocus(Qt::OtherFocusReason);
  refocusing_ = false;
  selectEditorText();
}

void BoundEditor::editorTextChanged() {
  // Any change not made by showField marks the text as pending.
  if (!showing_) modified_ = true;
}

void BoundEditor::editorTextChangedByUser() {
  const ds::ClientDataSet *dataSet = link_->dataSet();
  // Only the first change made outside an edit starts one; the key path already started it for
  // typed keys.
  if (showing_ || (dataSet && dataSet->isEditing())) return;
  // The typed text is saved because starting the edit may show the field again and replace it.
  const QString typed = editorText();
  // Without an edit the change cannot stand, so the stored text is shown again.
  if (!startEdit()) {
    showField();
    return;
  }
  if (editorText() != typed) showEditorText(typed);  // starting on an empty dataset showed the new row
  modified_ = true;
}
