/*
 * Binds a QPlainTextEdit to a field through BoundEditor. Line breaks are translated between the
 * widget's line feeds and the field's carriage return and line feed, and room() holds typing and
 * pasting to maxLength_.
 */
#include "src/data_aware/db_memo.h"

#include "src/data_aware/key_filter.h"

#include <limits>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent), BoundEditor(*this, true) {
  // The widget cannot tell typed text from text set by code: both count as the user's.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // Every change both marks the text pending and may start the row's edit.
    editorTextChanged();
    editorTextChangedByUser();
  });
}

QString TDBMemo::editorText() const { return toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

void TDBMemo::showEditorText(const QString &shown) {
  setPlainText(QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

int TDBMemo::room() const {
  if (maxLength_ <= 0) return std::numeric_limits<int>::max();
  const QTextCursor cursor = textCursor();
  // Example: maxLength_ 10, 8 characters shown and 3 selected gives 10 − 8 + 3 = 5; a line break
  // counts as one character here.
  return maxLength_ - int(toPlainText().size()) + int(cursor.selectionEnd() - cursor.selectionStart());
}

void TDBMemo::keyPressEvent(QKeyEvent *event) {
  if (keyPressed(event)) return;
  const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter or a character is dropped once nothing fits; Backspace, Delete and moves still pass.
  if ((lineBreak || !typedCharacter(*event).isNull()) && room() < 1) return;
  QPlainTextEdit::keyPressEvent(event);
}

void TDBMemo::insertFromMimeData(const QMimeData *source) {
  if (!source->hasText() || maxLength_ <= 0) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // Pasted text is cut to what fits; a text already over the limit pastes nothing.
  insertPlainText(source->text().left(std::max(room(), 0)));
}

void TDBMemo::focusInEvent(QFocusEvent *event) {
  QPlainTextEdit::focusInEvent(event);
  focusEntered(event->reason());
}

void TDBMemo::focusOutEvent(QFocusEvent *event) {
  QPlainTextEdit::focusOutEvent(event);
  focusLeft(event->reason());
}
