/*
 * Binds a QLineEdit to a field through BoundEditor: the widget's signals and focus and key events
 * go to it, and adaptToField sets the length limit and alignment whenever the field is shown.
 */
#include "src/data_aware/db_edit.h"

#include "src/data_aware/key_filter.h"
#include "src/dataset/field.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

const int kUnlimited = 32767;  // QLineEdit's own maximum: no length set

}  // namespace

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent), BoundEditor(*this, false) {
  // textChanged fires for code and user alike, textEdited only for the user's own edits.
  connect(this, &QLineEdit::textChanged, this, [this] { editorTextChanged(); });
  connect(this, &QLineEdit::textEdited, this, [this] { editorTextChangedByUser(); });
}

void TDBEdit::adaptToField(const ds::Field &field) {
  // The limit is set only while no length was chosen, so a screen's own maxLength stays.
  if (field.dataType() == fb::ColumnType::Text && field.size() > 0 && maxLength() == kUnlimited)
    setMaxLength(field.size());
  setAlignment(isNumeric(field) ? Qt::AlignRight : Qt::AlignLeft);
}

void TDBEdit::keyPressEvent(QKeyEvent *event) {
  if (!keyPressed(event)) QLineEdit::keyPressEvent(event);
}

void TDBEdit::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  // The widget handles the focus first, then the binding reacts to it.
  focusEntered(event->reason());
}

void TDBEdit::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  focusLeft(event->reason());
}
