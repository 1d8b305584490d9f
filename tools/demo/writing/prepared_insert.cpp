/*
 * Builds a parameterised insert for one table and column list, prepares it once in the
 * transaction, and then executes it with each row's values.
 */
#include "tools/demo/writing/prepared_insert.h"

namespace demo {
namespace {

QString insertStatement(const QString &table, const QStringList &columns) {
  // There is one marker per column, so columns A and B in table T give "insert into T (A, B)
  // values (?, ?)".
  const QStringList markers(columns.size(), QStringLiteral("?"));
  return QStringLiteral("insert into %1 (%2) values (%3)")
      .arg(table, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
}

}  // namespace

PreparedInsert::PreparedInsert(fb::Transaction &transaction, const QString &table, const QStringList &columns)
    : statement_(transaction.prepare(insertStatement(table, columns))) {}

void PreparedInsert::add(const std::vector<fb::Value> &row) { statement_.execute(row); }

}  // namespace demo
