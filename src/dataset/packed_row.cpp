/*
 * Packs a row's values into one byte array and reads them back. Each cell is a tag byte followed
 * by a payload whose length depends on the tag. Cells are not indexed, so reading cell n walks
 * from the start, stepping over n cells with cellEnd; values() makes one walk for all the cells.
 * Numbers are copied in the machine's native byte order.
 */
#include "src/dataset/packed_row.h"

#include "src/platform/win1252.h"

#include <cstring>

namespace ds {
namespace {

// Each cell is a tag byte followed by its payload.
enum Tag : char { Null, ShortText, LongText, Decimal, Double, Integer, Moment, Boolean };

template <typename T>
void append(QByteArray &bytes, T number) {
  // Copies the number's bytes as they lie in memory; read uses memcpy, so offsets need no
  // alignment.
  bytes.append(reinterpret_cast<const char *>(&number), sizeof number);
}

template <typename T>
T read(const QByteArray &bytes, qsizetype offset) {
  T number;
  std::memcpy(&number, bytes.constData() + offset, sizeof number);
  return number;
}

struct Packer {
  QByteArray &bytes;
  void operator()(std::monostate) const { bytes.append(Null); }
  void operator()(const QString &text) const {
    const QByteArray encoded = win1252::encode(text);
    // Texts under 256 bytes take a one-byte length (a 2-byte header); longer texts take a
    // four-byte length (a 5-byte header).
    if (encoded.size() < 256) {
      bytes.append(ShortText);
      bytes.append(char(encoded.size()));
    } else {
      bytes.append(LongText);
      append(bytes, std::uint32_t(encoded.size()));
    }
    bytes.append(encoded);
  }
  void operator()(const fb::Decimal &d) const {
    bytes.append(Decimal);
    // One byte of scale, then 8 bytes of units: 10 bytes with the tag, as cellEnd expects.
    bytes.append(char(d.scale));
    append(bytes, d.units);
  }
  void operator()(double number) const {
    bytes.append(Double);
    append(bytes, number);
  }
  void operator()(std::int64_t number) const {
    bytes.append(Integer);
    append(bytes, number);
  }
  void operator()(const QDateTime &moment) const {
    bytes.append(Moment);
    // The Julian day and the milliseconds of the day, 4 bytes each: 9 bytes with the tag, like
    // Double and Integer.
    append(bytes, std::int32_t(moment.date().toJulianDay()));
    append(bytes, std::int32_t(moment.time().msecsSinceStartOfDay()));
  }
  void operator()(bool flag) const {
    bytes.append(Boolean);
    bytes.append(char(flag));
  }
};

}  // namespace

PackedRow::PackedRow(const QList<fb::Value> &values) {
  for (const fb::Value &value : values) std::visit(Packer{bytes_}, value.storage());
  bytes_.squeeze();  // held for long: no room to grow
}

qsizetype PackedRow::cellEnd(qsizetype offset) const {
  switch (Tag(bytes_[offset])) {
    case Null: return offset + 1;
    // For example, a ShortText of 3 bytes spans the tag, the length byte and the 3 bytes, so it
    // ends 5 bytes after its start.
    case ShortText: return offset + 2 + static_cast<unsigned char>(bytes_[offset + 1]);
    case LongText: return offset + 5 + read<std::uint32_t>(bytes_, offset + 1);
    case Decimal: return offset + 10;
    case Double:
    case Integer:
    case Moment: return offset + 9;
    case Boolean: return offset + 2;
  }
  // An unknown tag ends the walk at the end of the block.
  return bytes_.size();
}

qsizetype PackedRow::offsetOf(int index) const {
  qsizetype offset = 0;
  // Steps over every cell before the index, so a read costs time in proportion to the index.
  for (int i = 0; i < index; ++i) offset = cellEnd(offset);
  return offset;
}

fb::Value PackedRow::cellAt(qsizetype offset) const {
  switch (Tag(bytes_[offset])) {
    case Null: return {};
    case ShortText:
      return win1252::decode(QByteArrayView(bytes_).sliced(offset + 2, static_cast<unsigned char>(bytes_[offset + 1])));
    case LongText:
      return win1252::decode(QByteArrayView(bytes_).sliced(offset + 5, read<std::uint32_t>(bytes_, offset + 1)));
    // The scale byte comes first, then the units.
    case Decimal: return fb::Decimal{read<std::int64_t>(bytes_, offset + 2), bytes_[offset + 1]};
    case Double: return read<double>(bytes_, offset + 1);
    case Integer: return read<std::int64_t>(bytes_, offset + 1);
    case Moment:
      return QDateTime(QDate::fromJulianDay(read<std::int32_t>(bytes_, offset + 1)),
                       QTime::fromMSecsSinceStartOfDay(read<std::int32_t>(bytes_, offset + 5)));
    case Boolean: return bytes_[offset + 1] != 0;
  }
  return {};
}

fb::Value PackedRow::value(int index) const { return cellAt(offsetOf(index)); }

QList<fb::Value> PackedRow::values() const {
  QList<fb::Value> values;
  for (qsizetype offset = 0; offset < bytes_.size(); offset = cellEnd(offset)) values << cellAt(offset);
  return values;
}

}  // namespace ds
