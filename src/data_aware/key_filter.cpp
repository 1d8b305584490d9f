/*
 * Decides, key by key, what a bound editor may receive. A key event is reduced to the one
 * printable character it types, and that character is checked against the field's column type and
 * the dataset's decimal separator. isNumeric picks out the same three numeric types for alignment.
 */
#include "src/data_aware/key_filter.h"

#include "src/dataset/field.h"
#include "src/platform/win1252.h"

#include <QKeyEvent>

namespace {

bool isDigitOrSign(QChar c) { return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-'; }

}  // namespace

QChar typedCharacter(const QKeyEvent &event) {
  const QString text = event.text();
  // Keys that type several or no characters, and chords with Ctrl or Meta, give the null QChar,
  // which callers read as no character.
  if (text.size() != 1 || event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
  const char16_t character = text[0].unicode();
  // Control characters and DEL also give none, so Backspace, Enter and Tab are never filtered as
  // text.
  return character >= 0x20 && character != 0x7f ? text[0] : QChar();
}

bool acceptsCharacter(const ds::Field &field, QChar separator, QChar character) {
  switch (field.dataType()) {
    case fb::ColumnType::Decimal: return isDigitOrSign(character) || character == separator;
    case fb::ColumnType::Double:
      return isDigitOrSign(character) || character == separator || character == u'E' || character == u'e';
    case fb::ColumnType::Integer: return isDigitOrSign(character);
    // Text and every other non-numeric column take any character Windows-1252 can encode.
    default: return win1252::canEncode(character);
  }
}

bool isNumeric(const ds::Field &field) {
  const fb::ColumnType type = field.dataType();
  return type == fb::ColumnType::Decimal || type == fb::ColumnType::Double || type == fb::ColumnType::Integer;
}
