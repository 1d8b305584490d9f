/*
 * Turns one pending change into an insert, update or delete on the written table. Values go as
 * positional parameters, in the order of the question marks in the text. Column i of the list
 * pairs with entry i of the change's current and original values. Updates and deletes share
 * whereOf, which finds the row by its key or by all comparable columns.
 */
#include "src/dataset/write_statement.h"

#include "src/dataset/sql_text.h"
#include "src/firebird/database_error.h"

#include <QStringList>

namespace ds {
namespace {

using sql_text::quotedIdentifier;

WriteStatement insertOf(const Change &change, const QString &table, const QList<WriteColumn> &columns) {
  WriteStatement statement;
  QStringList names;
  for (int i = 0; i < columns.size(); ++i) {
    // Null values are left out, so the table's defaults fill them; when every value is null, the
    // row is inserted with default values only.
    if (columns[i].name.isEmpty() || change.current[i].isNull()) continue;
    names << quotedIdentifier(columns[i].name);
    statement.parameters.push_back(change.current[i]);
  }
  statement.sql = names.isEmpty() ? QStringLiteral("insert into %1 default values").arg(quotedIdentifier(table))
                                  : QStringLiteral("insert into %1 (%2) values (%3)")
                                        .arg(quotedIdentifier(table), names.join(QStringLiteral(", ")),
                                             QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
  return statement;
}

// The condition that finds the row as it was read; adds its parameters.
QString whereOf(const Change &change, const QList<WriteColumn> &columns, UpdateMode mode,
                std::vector<fb::Value> &parameters) {
  QStringList conditions;
  for (int i = 0; i < columns.size(); ++i) {
    const WriteColumn &column = columns[i];
    const bool used = mode == UpdateMode::ByKey ? column.inKey : column.comparable;
    if (column.name.isEmpty() || !used) continue;
    // A null needs is null, since a comparison with = never matches a null.
    if (change.original[i].isNull()) {
      conditions << quotedIdentifier(column.name) + QStringLiteral(" is null");
    } else {
      conditions << quotedIdentifier(column.name) + QStringLiteral(" = ?");
      parameters.push_back(change.original[i]);
    }
  }
  // Throws rather than build an update or delete with no condition, which would touch every row.
  if (conditions.isEmpty()) throw EDatabaseError(QStringLiteral("Unable to find record. No key specified"));
  return conditions.join(QStringLiteral(" and "));
}

WriteStatement updateOf(const Change &change, const QString &table, const QList<WriteColumn> &columns,
                        UpdateMode mode) {
  WriteStatement statement;
  QStringList assignments;
  // Only columns whose value changed are set. Assignment parameters come before the where
  // parameters, matching their places in the text.
  for (int i = 0; i < columns.size(); ++i) {
    if (columns[i].name.isEmpty() || change.current[i] == change.original[i]) continue;
    assignments << quotedIdentifier(columns[i].name) + QStringLiteral(" = ?");
    statement.parameters.push_back(change.current[i]);
  }
  // Nothing changed: the empty statement makes the provider count the change as applied without
  // running anything.
  if (assignments.isEmpty()) return {};
  const QString where = whereOf(change, columns, mode, statement.parameters);
  statement.sql = QStringLiteral("update %1 set %2 where %3")
                      .arg(quotedIdentifier(table), assignments.join(QStringLiteral(", ")), where);
  return statement;
}

WriteStatement deleteOf(const Change &change, const QString &table, const QList<WriteColumn> &columns,
                        UpdateMode mode) {
  WriteStatement statement;
  const QString where = whereOf(change, columns, mode, statement.parameters);
  statement.sql = QStringLiteral("delete from %1 where %2").arg(quotedIdentifier(table), where);
  return statement;
}

}  // namespace

WriteStatement writeStatementFor(const Change &change, const QString &table, const QList<WriteColumn> &columns,
                                 UpdateMode mode) {
  switch (change.kind) {
    case ChangeKind::Insert: return insertOf(change, table, columns);
    case ChangeKind::Update: return updateOf(change, table, columns, mode);
    case ChangeKind::Delete: return deleteOf(change, table, columns, mode);
  }
  // Reached only for a kind outside the three cases; the empty statement sends nothing.
  return {};
}

}  // namespace ds
