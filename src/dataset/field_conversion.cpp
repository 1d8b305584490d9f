/*
 * Converts field values between their stored form and the text, floating and integer forms,
 * checking each against the column's declared type, width, precision and scale. The readers switch
 * on the column type first: text and blob columns parse their text, types with no such reading are
 * refused, and the rest read the stored magnitude. The writers go the other way. An integer write
 * on a column that is not text, decimal or integer goes through the float writer. compareValues
 * gives -1, 0 or 1 for two values of one column.
 */
#include "src/dataset/field_conversion.h"

#include "src/platform/failures.h"
#include "src/platform/win1252.h"

#include <cmath>
#include <limits>

namespace ds {
namespace {

using fb::ColumnType;
using fb::Decimal;
using fb::Value;

const QDate kDayZero(1899, 12, 30);  // day 0 of the moments read and written as numbers

[[noreturn]] void refuseAccess(const FieldDef &def, const char *asType) {
  throw EConvertError(QStringLiteral("Cannot access field '%1' as type %2").arg(def.name, QLatin1String(asType)));
}

[[noreturn]] void refuseFloat(const QString &text) {
  throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

[[noreturn]] void refuseInteger(const QString &text) {
  throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Multiplies by ten once per step; a zero or negative exponent gives 1. An exponent of 19 or more
// overflows int64, which unitsLimit avoids by taking precisions below 19 only.
std::int64_t powerOfTen(int exponent) {
  std::int64_t result = 1;
  while (exponent-- > 0) result *= 10;
  return result;
}

// Optional leading blanks, an optional sign, decimal digits and nothing after them.
std::optional<int> parseInteger(const QString &text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // A sign with no digits after it, or a text that is empty or only blanks, gives no number.
  if (i == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    magnitude = magnitude * 10 + (c - u'0');
    // Stops as soon as the magnitude passes 2147483648 (int max + 1). This keeps the int64 from
    // overflowing on long digit strings and still lets -2147483648 through.
    if (magnitude > std::int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  const std::int64_t number = negative ? -magnitude : magnitude;
  // Only the positive side can still be out of range here: 2147483648 without a minus sign is
  // refused.
  if (number > std::numeric_limits<int>::max()) return std::nullopt;
  return int(number);
}

// Digits with the workstation's separator and an optional exponent, blanks around.
std::optional<double> parseFloat(const QString &text, QChar separator) {
  QString plain = text.trimmed();
  if (separator != u'.') {
    // With another separator, a text holding a dot is refused. For example, with ',' as separator,
    // '1,5' becomes '1.5' and reads as 1.5, while '1.5' is refused.
    if (plain.contains(u'.')) return std::nullopt;
    plain.replace(separator, u'.');
  }
  bool ok = false;
  const double number = plain.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

int roundedToInteger(double number, const QString &shown) {
  const double rounded = std::nearbyint(number);  // ties to even
  // NaN fails this test too, since every comparison with it is false. Examples: 2.5 rounds to 2,
  // 3.5 to 4, and 3e9 is refused.
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) refuseInteger(shown);
  return int(rounded);
}

// The smallest number of units a decimal column cannot hold; 0 when unchecked.
std::int64_t unitsLimit(const FieldDef &def) {
  // For example, precision 5 gives 100000, so the units must lie strictly between -100000 and
  // 100000. Precision 0, or 19 and above, leaves the column unchecked.
  return def.precision > 0 && def.precision < 19 ? powerOfTen(def.precision) : 0;
}

[[noreturn]] void refuseRange(const QString &shown, const FieldDef &def, QChar separator) {
  const std::int64_t limit = unitsLimit(def);
  // A checked column quotes limit-1 units at its own scale: precision 5 and scale 2 give 99999
  // units, shown as 999.99 with a '.' separator. An unchecked column quotes int64's maximum.
  const QString largest =
      limit ? Decimal{limit - 1, def.scale}.toString(separator) : QStringLiteral("9223372036854775807");
  throw EConvertError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is -%3 to %3")
                          .arg(shown, def.name, largest));
}

// Brings a decimal to the column's scale, ties to even, and checks its precision.
Decimal fitDecimal(const Decimal &value, const FieldDef &def, const QString &shown, QChar separator) {
  Decimal fitted = value;
  bool fits = true;
  if (value.scale <= def.scale) {
    // Raising the scale multiplies by ten per step and stops at the first overflow; for example,
    // 1.5 (15 units, scale 1) brought to scale 3 is 1500 units.
    for (int i = value.scale; i < def.scale && fits; ++i)
      fits = !__builtin_mul_overflow(fitted.units, 10, &fitted.units);
  } else {
    const std::int64_t divisor = powerOfTen(value.scale - def.scale);
    std::int64_t quotient = value.units / divisor;
    const std::int64_t remainder = value.units % divisor;
    const std::int64_t twice = std::abs(remainder) * 2;
    // Lowering the scale truncates, then rounds half to even by the remainder. For example, 1.25
    // to scale 1 gives quotient 12 and remainder 5, and twice the remainder equals the divisor 10;
    // 12 is even, so the result is 1.2. For 1.35 the quotient 13 is odd, so the result is 1.4.
    // Negative values round the same way away from zero.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += value.units < 0 ? -1 : 1;
    fitted.units = quotient;
  }
  fitted.scale = def.scale;
  const std::int64_t limit = unitsLimit(def);
  // The range is checked on the rounded units. With precision 3 and scale 2, 9.994 is stored as
  // 9.99, while 9.995 rounds to 1000 units and is refused.
  if (!fits || (limit && (fitted.units >= limit || fitted.units <= -limit))) refuseRange(shown, def, separator);
  return fitted;
}

double daysOf(const QDateTime &moment) {
  // Whole days from day zero plus the fraction of the day; for example, noon on the day after day
  // zero gives 1.5.
  return double(kDayZero.daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime momentOf(double days) {
  const double whole = std::floor(days);
  // Floor keeps the fraction non-negative, so -0.25 is one day before day zero at 18:00. The
  // milliseconds are rounded, and a fraction that rounds to a full day carries into the next day
  // through addMSecs.
  const int msecs = int(std::llround((days - whole) * 86400000.0));
  return QDateTime(kDayZero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(msecs);
}

long double magnitudeOf(const Value::Storage &value) {
  // A decimal divides its units by ten to its scale, so 12345 units at scale 2 give 123.45.
  // Booleans count as 1 or 0; texts, moments and nulls count as 0.
  if (auto *d = std::get_if<Decimal>(&value)) return static_cast<long double>(d->units) / powerOfTen(d->scale);
  if (auto *x = std::get_if<double>(&value)) return *x;
  if (auto *n = std::get_if<std::int64_t>(&value)) return static_cast<long double>(*n);
  if (auto *b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  return 0;
}

QByteArray sortBytes(const QString &text) {
  // Texts compare by their Windows-1252 bytes, not by UTF-16 units.
  QByteArray bytes = win1252::encode(text);
  while (bytes.endsWith(' ')) bytes.chop(1);  // the server pads texts with blanks when it compares them
  return bytes;
}

}  // namespace

double floatOf(const Value &value, const FieldDef &def, QChar decimalSeparator) {
  switch (def.type) {
    case ColumnType::Text:
    case ColumnType::Blob: {
      const QString text = value.toString();
      if (const auto number = parseFloat(text, decimalSeparator)) return *number;
      // refuseFloat never returns, so this case does not fall through into Boolean.
      refuseFloat(text);
    }
    case ColumnType::Boolean: refuseAccess(def, "Float");
    default: break;
  }
  // A null number reads as 0.
  if (value.isNull()) return 0;
  // Moments read as days from day zero, through daysOf.
  if (auto *moment = std::get_if<QDateTime>(&value.storage())) return daysOf(*moment);
  return double(magnitudeOf(value.storage()));
}

int integerOf(const Value &value, const FieldDef &def, QChar decimalSeparator) {
  switch (def.type) {
    case ColumnType::Text:
    case ColumnType::Blob: {
      const QString text = value.toString();
      if (const auto number = parseInteger(text)) return *number;
      refuseInteger(text);
    }
    case ColumnType::Timestamp:
    case ColumnType::Date:
    case ColumnType::Time:
    // Moments have no integer reading, unlike in floatOf, where they read as days.
    case ColumnType::Boolean: refuseAccess(def, "Integer");
    default: break;
  }
  if (value.isNull()) return 0;
  // Numbers, decimals included, are rounded half to even, so a decimal 2.5 reads as 2; an
  // out-of-range error quotes the stored value's text.
  return roundedToInteger(double(magnitudeOf(value.storage())), value.toString(decimalSeparator));
}

Value valueFromText(const QString &text, const FieldDef &def, QChar decimalSeparator) {
  // This is checked before the type, so an empty text clears a column of any type, Boolean
  // included.
  if (text.isEmpty()) return {};
  switch (def.type) {
    case ColumnType::Text:
    case ColumnType::Blob:
      if (!win1252::canEncode(text))
        throw EConvertError(QStringLiteral("'%1' holds characters that cannot be stored").arg(text));
      // Every Windows-1252 character is one UTF-16 unit, so this counts 1252 characters.
      return def.size > 0 && def.type == ColumnType::Text ? text.left(def.size) : text;
    case ColumnType::Decimal: {
      // The decimal is parsed exactly, then brought to the column's scale and checked; any error
      // quotes the text as it was typed.
      const auto decimal = Decimal::fromString(text.trimmed(), decimalSeparator);
      if (!decimal) refuseFloat(text);
      return fitDecimal(*decimal, def, text, decimalSeparator);
    }
    case ColumnType::Double: {
      const auto number = parseFloat(text, decimalSeparator);
      if (!number) refuseFloat(text);
      return *number;
    }
    case ColumnType::Integer: {
      // Blanks are trimmed on both sides, because parseInteger accepts leading blanks only.
      const auto number = parseInteger(text.trimmed());
      if (!number) refuseInteger(text);
      return *number;
    }
    case ColumnType::Timestamp:
    case ColumnType::Date:
    case ColumnType::Time: {
      // Day, month, year order. Date with time is tried first, then date alone at midnight; the
      // same formats serve date and time columns.
      for (const char *format : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime moment = QDateTime::fromString(text.trimmed(), QLatin1String(format));
        if (moment.isValid()) return moment;
      }
      throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    }
    case ColumnType::Boolean: break;
  }
  refuseAccess(def, "String");
}

Value valueFromFloat(double number, const FieldDef &def, QChar decimalSeparator) {
  // The text is built before the check so that the error can quote it.
  const QString shown = Value(number).toString(decimalSeparator);
  if (!std::isfinite(number)) refuseFloat(shown);
  switch (def.type) {
    case ColumnType::Text:
    case ColumnType::Blob: return valueFromText(shown, def, decimalSeparator);
    case ColumnType::Decimal: {
      const auto decimal = Decimal::fromDouble(number, def.scale);
      // fromDouble works at the column's scale; when it gives no decimal, the number is refused as
      // out of range.
      if (!decimal) refuseRange(shown, def, decimalSeparator);
      return fitDecimal(*decimal, def, shown, decimalSeparator);
    }
    case ColumnType::Double: return number;
    case ColumnType::Integer: return roundedToInteger(number, shown);
    case ColumnType::Timestamp:
    case ColumnType::Date:
    // Numbers are days from day zero, as momentOf reads them; for example, 1.5 is noon on the day
    // after day zero.
    case ColumnType::Time: return momentOf(number);
    case ColumnType::Boolean: break;
  }
  refuseAccess(def, "Float");
}

Value valueFromInteger(int number, const FieldDef &def, QChar decimalSeparator) {
  switch (def.type) {
    case ColumnType::Text:
    case ColumnType::Blob: return valueFromText(QString::number(number), def, decimalSeparator);
    // The units start at scale 0, so only the column's scale and precision can refuse the number.
    case ColumnType::Decimal: return fitDecimal(Decimal{number, 0}, def, QString::number(number), decimalSeparator);
    case ColumnType::Integer: return number;
    // Double and moment columns go through valueFromFloat, which also refuses a Boolean column,
    // naming the type Float.
    default: return valueFromFloat(number, def, decimalSeparator);
  }
}

int compareValues(const Value &a, const Value &b) {
  // Two nulls are equal, and a null sorts before any value.
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  const auto *textA = std::get_if<QString>(&a.storage());
  const auto *textB = std::get_if<QString>(&b.storage());
  if (textA && textB) {
    const int order = sortBytes(*textA).compare(sortBytes(*textB));
    // Turns the byte comparison into -1, 0 or 1.
    return (order > 0) - (order < 0);
  }
  const auto *momentA = std::get_if<QDateTime>(&a.storage());
  const auto *momentB = std::get_if<QDateTime>(&b.storage());
  if (momentA && momentB) return (*momentA > *momentB) - (*momentA < *momentB);
  // Any other pair, such as a text against a number, compares by magnitude, where texts and
  // moments count as 0.
  const long double x = magnitudeOf(a.storage()), y = magnitudeOf(b.storage());
  return (x > y) - (x < y);
}

}  // namespace ds
