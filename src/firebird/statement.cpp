/*
 * Prepares one DSQL statement on a connection's attachment and transaction and binds Values into
 * an input descriptor area. It then executes the statement and, for a select, fetches every row
 * into a ResultSet, converting each server type into a Value. The descriptor areas and their data
 * buffers live in Buffers, which the statement owns. Output buffers are laid out in the
 * constructor; input types are described once, on the first bind, and reused. Text travels both
 * ways as Windows-1252, blob columns are read and written whole as text, and every status vector
 * passes through the connection's check.
 */
#include "src/firebird/statement.h"

#include "src/firebird/connection.h"
#include "src/firebird/database_error.h"
#include "src/firebird/nul_check.h"
#include "src/platform/win1252.h"

#include <cstring>
#include <vector>

namespace fb {
namespace {

// A number in an info answer: `length` bytes, least significant first.
long long infoNumber(const char *bytes, int length) {
  // Example: the bytes 10 27 with length 2 give 0x2710, which is 10000; only the first eight bytes
  // count.
  long long number = 0;
  for (int i = 0; i < length && i < 8; ++i) number |= (long long)std::uint8_t(bytes[i]) << (8 * i);
  return number;
}

// Days between the server's date origin (1858-11-17) and the Julian day origin.
constexpr qint64 kJulianDayOfServerEpoch = 2400001;
// Server times count ten units per millisecond, so noon, 43,200,000 ms, is 432,000,000 units.
constexpr int kTimeUnitsPerMillisecond = 10;

// An XSQLDA in raw memory with room for at least one variable; sqln is that room, and count() is
// the number the server described, which may be larger.
struct DescriptorArea {
  std::vector<char> memory;
  // One buffer per output column, which sqldata points into; nulls holds the columns' null
  // indicators.
  std::vector<std::vector<char>> data;
  std::vector<short> nulls;

  explicit DescriptorArea(int count) : memory(XSQLDA_LENGTH(std::max(count, 1))) {
    area()->version = SQLDA_VERSION1;
    area()->sqln = short(std::max(count, 1));
  }
  XSQLDA *area() { return reinterpret_cast<XSQLDA *>(memory.data()); }
  XSQLVAR &var(int i) { return area()->sqlvar[i]; }
  int count() { return area()->sqld; }
};

// Reads the value by its width; memcpy avoids misaligned reads, and the default case serves
// SQL_INT64.
std::int64_t readInteger(const XSQLVAR &v) {
  switch (v.sqltype & ~1) {
    case SQL_SHORT: {
      std::int16_t x;
      std::memcpy(&x, v.sqldata, sizeof x);
      return x;
    }
    case SQL_LONG: {
      std::int32_t x;
      std::memcpy(&x, v.sqldata, sizeof x);
      return x;
    }
    default: {
      std::int64_t x;
      std::memcpy(&x, v.sqldata, sizeof x);
      return x;
    }
  }
}

ISC_TIMESTAMP toServerTimestamp(const QDateTime &moment) {
  ISC_TIMESTAMP stamp;
  // The Julian day shift gives server day numbers: 1858-11-18 is day 1.
  stamp.timestamp_date = ISC_DATE(moment.date().toJulianDay() - kJulianDayOfServerEpoch);
  stamp.timestamp_time = ISC_TIME(moment.time().msecsSinceStartOfDay()) * kTimeUnitsPerMillisecond;
  return stamp;
}

QDate fromServerDate(ISC_DATE date) { return QDate::fromJulianDay(qint64(date) + kJulianDayOfServerEpoch); }
QTime fromServerTime(ISC_TIME time) { return QTime::fromMSecsSinceStartOfDay(int(time / kTimeUnitsPerMillisecond)); }

ColumnType columnTypeOf(const XSQLVAR &v) {
  switch (v.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING: return ColumnType::Text;
    case SQL_SHORT:
    case SQL_LONG:
    // A negative scale marks a fixed-point number, such as NUMERIC(9,2) held as SQL_LONG with
    // scale -2.
    case SQL_INT64: return v.sqlscale < 0 ? ColumnType::Decimal : ColumnType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ColumnType::Double;
    case SQL_TIMESTAMP: return ColumnType::Timestamp;
    case SQL_TYPE_DATE: return ColumnType::Date;
    case SQL_TYPE_TIME: return ColumnType::Time;
    case SQL_BLOB: return ColumnType::Blob;
    case SQL_BOOLEAN: return ColumnType::Boolean;
    default: throw EDatabaseError(QStringLiteral("Unsupported column type %1").arg(v.sqltype & ~1));
  }
}

// Names come with a length and are not NUL-terminated.
QString nameOf(const char *text, short length) { return win1252::decode(QByteArrayView(text, length)); }

}  // namespace

// Both areas start with room for one variable and are replaced when the server describes more.
struct Statement::Buffers {
  DescriptorArea output{1};
  DescriptorArea input{1};
  std::vector<std::vector<char>> inputData;
  // The input types the server described, kept because binding overwrites each sqltype with the
  // type of the value given.
  std::vector<short> describedInputTypes;
};

Statement::Statement(Connection &connection, isc_tr_handle *transaction, const QString &sql)
    : connection_(connection),
      library_(connection.library()),
      transaction_(transaction),
      buffers_(std::make_unique<Buffers>()) {
  // Refused before a handle is taken: a constructor that throws frees nothing.
  refuseNul(sql, QStringLiteral("A value in the statement"));
  bool representable = true;
  const QByteArray text = win1252::encode(sql, &representable);
  if (!representable)
    throw EDatabaseError(QStringLiteral("The statement holds characters that the database cannot store"));

  ISC_STATUS_ARRAY status{};
  library_.allocateStatement(status, connection_.handle(), &handle_);
  connection_.check(status);
  // The first prepare reports the column count in sqld, even when the one-variable area cannot
  // hold all the columns.
  library_.prepare(status, transaction_, &handle_, 0, text.constData(), SQL_DIALECT_V6, buffers_->output.area());
  connection_.check(status);

  // Describe again with room for every column the statement answers.
  const int columns = buffers_->output.area()->sqld;
  if (columns > buffers_->output.area()->sqln) {
    // For example, three columns get a three-variable area, and the second prepare fills all of
    // them.
    buffers_->output = DescriptorArea(columns);
    library_.prepare(status, transaction_, &handle_, 0, text.constData(), SQL_DIALECT_V6, buffers_->output.area());
    connection_.check(status);
  }
  DescriptorArea &out = buffers_->output;
  out.data.resize(out.count());
  out.nulls.assign(out.count(), 0);
  for (int i = 0; i < out.count(); ++i) {
    XSQLVAR &v = out.var(i);
    // A varying column carries a 2-byte length before its bytes; every buffer gets at least one
    // byte, so its address is valid.
    const int size = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + 2 : v.sqllen;
    out.data[i].assign(std::max(size, 1), 0);
    v.sqldata = out.data[i].data();
    v.sqlind = &out.nulls[i];
  }
}

Statement::~Statement() {
  ISC_STATUS_ARRAY status{};
  if (handle_) library_.freeStatement(status, &handle_, DSQL_drop);
}

int Statement::statementType() {
  const char items[] = {isc_info_sql_stmt_type};
  char answer[16] = {};
  ISC_STATUS_ARRAY status{};
  library_.sqlInfo(status, &handle_, sizeof items, items, sizeof answer, answer);
  connection_.check(status);
  // The answer is the item code, a 2-byte little-endian length, then the value; the result is 0
  // when the item is missing.
  if (answer[0] != isc_info_sql_stmt_type) return 0;
  const int length = std::uint8_t(answer[1]) | std::uint8_t(answer[2]) << 8;
  int type = 0;
  for (int i = 0; i < length && i < 4; ++i) type |= std::uint8_t(answer[3 + i]) << (8 * i);
  return type;
}

bool Statement::returnsRows() {
  // type_ below zero means the server has not been asked yet, so it is queried only once.
  if (type_ < 0) type_ = statementType();
  // Needs both output columns and a select, so a procedure call with outputs does not count as
  // returning rows.
  return buffers_->output.area()->sqld > 0 && type_ == isc_info_sql_stmt_select;
}

void Statement::describeParameters() {
  ISC_STATUS_ARRAY status{};
  DescriptorArea &in = buffers_->input;
  library_.describeBind(status, &handle_, SQL_DIALECT_V6, in.area());
  connection_.check(status);
  // A count larger than the room means the first describe could not fill every variable, so it
  // runs again in an area sized to the count.
  if (in.count() > in.area()->sqln) {
    in = DescriptorArea(in.count());
    library_.describeBind(status, &handle_, SQL_DIALECT_V6, in.area());
    connection_.check(status);
  }
  for (int i = 0; i < in.count(); ++i) buffers_->describedInputTypes.push_back(in.var(i).sqltype);
  parametersDescribed_ = true;
}

void Statement::bindParameters(const std::vector<Value> &parameters) {
  // All are looked at first: binding writes blobs to the server as it goes.
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (auto *text = std::get_if<QString>(&parameters[i].storage()))
      refuseNul(*text, QStringLiteral("The value of parameter %1").arg(i + 1));
  if (!parametersDescribed_) describeParameters();
  DescriptorArea &in = buffers_->input;
  if (std::size_t(in.count()) != parameters.size())
    throw EDatabaseError(
        QStringLiteral("The statement takes %1 parameters, %2 were given").arg(in.count()).arg(parameters.size()));

  buffers_->inputData.assign(parameters.size(), {});
  in.nulls.assign(parameters.size(), 0);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    XSQLVAR &v = in.var(int(i));
    v.sqltype = buffers_->describedInputTypes[i];  // an earlier run may have changed it
    std::vector<char> &data = buffers_->inputData[i];
    const bool blobTarget = (v.sqltype & ~1) == SQL_BLOB;
    auto store = [&](const void *bytes, std::size_t size, short type, short scale = 0) {
      data.assign(static_cast<const char *>(bytes), static_cast<const char *>(bytes) + size);
      // The type's low bit makes the server read the indicator, so every bound value is marked
      // nullable, with an indicator of 0.
      v.sqltype = short(type | 1);
      v.sqlscale = scale;
      v.sqllen = short(size);
    };
    v.sqlind = &in.nulls[i];
    const Value::Storage &value = parameters[i].storage();
    if (std::holds_alternative<std::monostate>(value)) {
      in.nulls[i] = -1;
      v.sqltype |= 1;
      // A null still gets a buffer as large as the described length, and at least 8 bytes.
      data.assign(std::max<int>(v.sqllen, 8), 0);
    } else if (blobTarget) {
      const ISC_QUAD id = writeBlob(win1252::encode(parameters[i].toString()));
      store(&id, sizeof id, SQL_BLOB);
    } else if (auto *text = std::get_if<QString>(&value)) {
      bool representable = true;
      const QByteArray bytes = win1252::encode(*text, &representable);
      if (!representable)
        throw EDatabaseError(
            QStringLiteral("The text \"%1\" holds characters that the database cannot store").arg(*text));
      // Bound as fixed text; the server converts it to the parameter's own type.
      store(bytes.constData(), bytes.size(), SQL_TEXT);
    } else if (auto *decimal = std::get_if<Decimal>(&value)) {
      // Example: a Decimal with units 12345 and scale 2 is sent as 12345 at scale -2, that is
      // 123.45.
      store(&decimal->units, sizeof decimal->units, SQL_INT64, short(-decimal->scale));
    } else if (auto *number = std::get_if<double>(&value)) {
      store(number, sizeof *number, SQL_DOUBLE);
    } else if (auto *integer = std::get_if<std::int64_t>(&value)) {
      store(integer, sizeof *integer, SQL_INT64);
    } else if (auto *moment = std::get_if<QDateTime>(&value)) {
      const ISC_TIMESTAMP stamp = toServerTimestamp(*moment);
      store(&stamp, sizeof stamp, SQL_TIMESTAMP);
    } else if (auto *flag = std::get_if<bool>(&value)) {
      const char byte = *flag ? 1 : 0;
      store(&byte, 1, SQL_BOOLEAN);
    }
    if (data.empty()) data.assign(1, 0);  // an empty text still needs an address
    v.sqldata = data.data();
  }
}

void Statement::execute(const std::vector<Value> &parameters) {
  bindParameters(parameters);
  ISC_STATUS_ARRAY status{};
  // No input area is passed when the statement takes no parameters.
  XSQLDA *input = buffers_->input.count() > 0 ? buffers_->input.area() : nullptr;
  library_.execute2(status, transaction_, &handle_, SQL_DIALECT_V6, input, nullptr);
  connection_.check(status);
}

ResultSet Statement::fetchAll() {
  ResultSet result;
  DescriptorArea &out = buffers_->output;
  for (int i = 0; i < out.count(); ++i) {
    const XSQLVAR &v = out.var(i);
    Column column;
    // The alias gives the column's name, sqlname the table field and relname its table; the scale
    // is stored as a positive count of decimals.
    column.name = nameOf(v.aliasname, v.aliasname_length);
    column.field = nameOf(v.sqlname, v.sqlname_length);
    column.relation = nameOf(v.relname, v.relname_length);
    column.type = columnTypeOf(v);
    column.length = column.type == ColumnType::Text ? v.sqllen : 0;
    column.scale = -v.sqlscale;
    // The type's low bit marks a nullable column.
    column.nullable = v.sqltype & 1;
    result.columns << column;
  }
  ISC_STATUS_ARRAY status{};
  for (;;) {
    const ISC_STATUS code = library_.fetch(status, &handle_, SQL_DIALECT_V6, out.area());
    // 100 marks the end of the cursor, so it is tested before the status is checked.
    if (code == 100) break;
    connection_.check(status);
    QList<Value> row;
    row.reserve(out.count());
    for (int i = 0; i < out.count(); ++i) row << readCell(i);
    result.rows << std::move(row);
  }
  // DSQL_close closes only the cursor; the statement stays prepared and can be executed again.
  library_.freeStatement(status, &handle_, DSQL_close);
  connection_.check(status);
  return result;
}

Value Statement::readCell(int index) {
  const XSQLVAR &v = buffers_->output.var(index);
  // A nullable column with a negative indicator reads as the empty Value.
  if ((v.sqltype & 1) && *v.sqlind < 0) return {};
  switch (v.sqltype & ~1) {
    case SQL_TEXT:  // fixed-width text keeps its trailing blanks
      return win1252::decode(QByteArrayView(v.sqldata, v.sqllen));
    case SQL_VARYING: {
      std::uint16_t length;
      std::memcpy(&length, v.sqldata, sizeof length);
      // Varying text is a 2-byte length followed by that many bytes.
      return win1252::decode(QByteArrayView(v.sqldata + 2, length));
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
      if (v.sqlscale < 0) return Decimal{readInteger(v), -v.sqlscale};
      return readInteger(v);
    case SQL_FLOAT: {
      float x;
      std::memcpy(&x, v.sqldata, sizeof x);
      return double(x);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double x;
      std::memcpy(&x, v.sqldata, sizeof x);
      return x;
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP stamp;
      std::memcpy(&stamp, v.sqldata, sizeof stamp);
      return QDateTime(fromServerDate(stamp.timestamp_date), fromServerTime(stamp.timestamp_time));
    }
    case SQL_TYPE_DATE: {
      ISC_DATE date;
      std::memcpy(&date, v.sqldata, sizeof date);
      // A date becomes a moment at midnight; a time, below, is placed on 1899-12-30.
      return QDateTime(fromServerDate(date), QTime(0, 0));
    }
    case SQL_TYPE_TIME: {
      ISC_TIME time;
      std::memcpy(&time, v.sqldata, sizeof time);
      return QDateTime(QDate(1899, 12, 30), fromServerTime(time));
    }
    case SQL_BLOB: {
      ISC_QUAD id;
      std::memcpy(&id, v.sqldata, sizeof id);
      return readBlob(id);
    }
    case SQL_BOOLEAN: return bool(v.sqldata[0]);
  }
  throw EDatabaseError(QStringLiteral("Unsupported column type %1").arg(v.sqltype & ~1));
}

QString Statement::readBlob(ISC_QUAD id) {
  ISC_STATUS_ARRAY status{};
  isc_blob_handle blob = 0;
  library_.openBlob(status, connection_.handle(), transaction_, &blob, &id, 0, nullptr);
  connection_.check(status);
  QByteArray bytes;
  // Reading stops at the blob's length: asking past its end makes the engine
  // raise and catch an exception inside, which costs more than the read.
  const long long length = blobLength(blob, status);
  if (length > 0) bytes.reserve(static_cast<qsizetype>(length));
  char segment[32768];
  // The loop ends once the blob's full length is read, or on a failure left in status.
  while (status[1] == 0 && bytes.size() < length) {
    unsigned short read = 0;
    const ISC_STATUS code = library_.getSegment(status, &blob, &read, sizeof segment, segment);
    // isc_segment means the buffer took part of a longer segment; any other nonzero code stops the
    // read.
    if (code != 0 && code != isc_segment) break;
    status[1] = 0;  // a part of a segment is no failure
    bytes.append(segment, read);
  }
  // The blob is closed with its own status, so a read failure is not overwritten and is raised
  // first.
  ISC_STATUS_ARRAY closeStatus{};
  library_.closeBlob(closeStatus, &blob);
  connection_.check(status);
  connection_.check(closeStatus);
  return win1252::decode(bytes);
}

long long Statement::blobLength(isc_blob_handle &blob, ISC_STATUS *status) {
  const char items[] = {isc_info_blob_total_length};
  char answer[32] = {};
  // Returns 0 when the info call fails and leaves its error in status for the caller to raise;
  // nothing is read then.
  if (library_.blobInfo(status, &blob, sizeof items, items, sizeof answer, answer) != 0) return 0;
  if (answer[0] != isc_info_blob_total_length) return 0;
  const int size = static_cast<int>(infoNumber(answer + 1, 2));
  // Example: a length field of 4 with the bytes 00 00 01 00 gives 65536; a length longer than the
  // buffer gives 0.
  return size <= int(sizeof answer) - 3 ? infoNumber(answer + 3, size) : 0;
}

ISC_QUAD Statement::writeBlob(const QByteArray &bytes) {
  ISC_STATUS_ARRAY status{};
  isc_blob_handle blob = 0;
  ISC_QUAD id{};
  library_.createBlob(status, connection_.handle(), transaction_, &blob, &id, 0, nullptr);
  connection_.check(status);
  constexpr qsizetype kSegment = 32768;
  // putSegment takes a 16-bit length, so 70,000 bytes go as 32,768, 32,768 and 4,464; empty text
  // makes a blob with no segments.
  for (qsizetype offset = 0; offset < bytes.size(); offset += kSegment) {
    const qsizetype length = std::min(kSegment, bytes.size() - offset);
    library_.putSegment(status, &blob, static_cast<unsigned short>(length), bytes.constData() + offset);
    connection_.check(status);
  }
  library_.closeBlob(status, &blob);
  connection_.check(status);
  // The id is the one createBlob filled in; the caller binds it as the parameter's value.
  return id;
}

long long Statement::rowsAffected() {
  const char items[] = {isc_info_sql_records};
  char answer[64] = {};
  ISC_STATUS_ARRAY status{};
  library_.sqlInfo(status, &handle_, sizeof items, items, sizeof answer, answer);
  connection_.check(status);
  if (answer[0] != isc_info_sql_records) return 0;
  long long affected = 0;
  // Items after the 3-byte header: code, 2-byte length, little-endian count.
  for (int pos = 3; pos < int(sizeof answer) && answer[pos] != isc_info_end;) {
    const char item = answer[pos];
    const int length = static_cast<int>(infoNumber(answer + pos + 1, 2));
    const long long count = infoNumber(answer + pos + 3, length);
    // Only insert, update and delete counts are summed, so rows a select read add nothing; an
    // update of 3 rows gives 3.
    if (item == isc_info_req_insert_count || item == isc_info_req_update_count || item == isc_info_req_delete_count)
      affected += count;
    pos += 3 + length;
  }
  return affected;
}

}  // namespace fb
