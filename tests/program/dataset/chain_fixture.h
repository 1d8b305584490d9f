/*
 * Helpers for dataset tests. Chain builds the Command, Provider and ClientDataSet trio over a
 * connection and appends the name of each dataset event to events, in firing order. scalar reads
 * one value back through its own transaction. secondWorkstation opens another attachment to the
 * same database.
 */
#pragma once

#include "src/dataset/client_dataset.h"
#include "src/firebird/connection.h"
#include "src/firebird/transaction.h"
#include "tests/support/temp_database.h"

#include <QStringList>

// A dataset chain over a fresh central database, recording every event it fires.
struct Chain {
  // Members are built in declaration order, so the provider gets a built command and the dataset a
  // built provider; mode defaults to ByKey.
  Chain(fb::Connection &connection, const QString &sql, ds::UpdateMode mode = ds::UpdateMode::ByKey)
      : command(QStringLiteral("SQLDS_Test"), connection, sql),
        provider(QStringLiteral("DSP_Test"), command, mode),
        dataSet(QStringLiteral("Test"), provider) {
    // The dataset itself is given a comma separator, so values parse and print as "3,25".
    dataSet.setDecimalSeparator(u',');
    // record turns an event name into a handler that appends that name to events.
    auto record = [this](const char *name) { return [this, name](ds::ClientDataSet &) { events << name; }; };
    dataSet.beforeInsert = record("beforeInsert");
    dataSet.afterInsert = record("afterInsert");
    dataSet.beforeEdit = record("beforeEdit");
    dataSet.beforePost = record("beforePost");
    dataSet.afterPost = record("afterPost");
    dataSet.afterCancel = record("afterCancel");
    dataSet.beforeDelete = record("beforeDelete");
    dataSet.afterDelete = record("afterDelete");
    dataSet.afterScroll = record("afterScroll");
    dataSet.beforeClose = record("beforeClose");
    dataSet.onPostError = [this](ds::ClientDataSet &, const EDatabaseError &) { events << "onPostError"; };
  }

  ds::Command command;
  ds::Provider provider;
  ds::ClientDataSet dataSet;
  QStringList events;
};

// Runs one statement on a connection and returns its single value as text.
inline QString scalar(fb::Connection &connection, const QString &sql) {
  fb::Transaction read(connection);
  const fb::ResultSet answer = read.select(sql);
  // An empty result gives "<no row>", so a comparison fails with a readable value; numbers print
  // with a comma.
  return answer.rows.isEmpty() ? QStringLiteral("<no row>") : answer.rows[0][0].toString(u',');
}

// A second attachment to the same database: another workstation.
inline std::unique_ptr<fb::Connection> secondWorkstation(const TempCentralDatabase &db) {
  auto connection = std::make_unique<fb::Connection>();
  // Only the database path is set before opening.
  connection->parameters().database = db.path();
  connection->open();
  return connection;
}
