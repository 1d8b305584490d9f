/*
 * Each Field reads and writes one column of its owning dataset by index. Reads go through the
 * owner's currentValue and writes through setCurrentValue. The field_conversion functions
 * translate between stored values and text, float or integer, always with the owner's decimal
 * separator.
 */
#include "src/dataset/field.h"

#include "src/dataset/client_dataset.h"
#include "src/dataset/field_conversion.h"

namespace ds {

Field::Field(ClientDataSet &owner, int index, FieldDef def) : owner_(owner), index_(index), def_(std::move(def)) {}

fb::Value Field::value() const { return owner_.currentValue(index_); }

QString Field::asString() const { return value().toString(owner_.decimalSeparator()); }

double Field::asFloat() const { return floatOf(value(), def_, owner_.decimalSeparator()); }

int Field::asInteger() const { return integerOf(value(), def_, owner_.decimalSeparator()); }

void Field::setAsString(const QString &text) {
  owner_.setCurrentValue(index_, valueFromText(text, def_, owner_.decimalSeparator()));
}

void Field::setAsFloat(double number) {
  owner_.setCurrentValue(index_, valueFromFloat(number, def_, owner_.decimalSeparator()));
}

void Field::setAsInteger(int number) {
  owner_.setCurrentValue(index_, valueFromInteger(number, def_, owner_.decimalSeparator()));
}

// Clearing stores a default-constructed value rather than converting anything.
void Field::clear() { owner_.setCurrentValue(index_, {}); }

}  // namespace ds
