/*
 * Writes a client dataset's change log back to the table named after FROM in the command's text.
 * Each change becomes one statement from writeStatementFor, and all of them run in one shared
 * transaction. Changes that succeed are collected and leave the log only after the commit, so a
 * rollback keeps every one of them.
 */
#include "src/dataset/provider.h"

#include "src/dataset/sql_text.h"
#include "src/firebird/database_error.h"

namespace ds {

Provider::Provider(QString name, Command &command, UpdateMode mode)
    : name_(std::move(name)), command_(command), mode_(mode) {}

int Provider::applyUpdates(ChangeLog &log, const QList<WriteColumn> &columns, int maxErrors) const {
  if (log.isEmpty()) return 0;
  const QString table = sql_text::tableAfterFrom(command_.text());
  fb::Transaction transaction(command_.connection());
  int errors = 0;
  QList<quint64> applied;
  for (std::size_t index = 0; index < log.changes().size(); ++index) {
    const Change &change = log.changes()[index];
    try {
      const WriteStatement statement = writeStatementFor(change, table, columns, mode_);
      if (!statement.sql.isEmpty() && transaction.execute(statement.sql, statement.parameters) == 0)
        throw EDatabaseError(QStringLiteral("Record not found or changed by another user"));
      applied << change.rowId;
    } catch (const EDatabaseError &failure) {
      if (failure.connectionLost()) throw;  // nothing of the batch was stored
      log.noteFailure(index, failure.message());
      // With maxErrors 0 the first error already rolls back; with 2, the third one does.
      if (++errors > maxErrors && maxErrors != -1) {
        transaction.rollback();
        return errors;
      }
    }
  }
  transaction.commit();
  log.forget(applied);
  return errors;
}

}  // namespace ds
