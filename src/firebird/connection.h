#pragma once

#include "src/firebird/client_library.h"

#include <memory>
#include <optional>
#include <QString>

namespace fb {

// The stored parameters of the suite's connections.
struct ConnectionParameters {
  QString database;  // "host[/port]:path" attaches over TCP; a bare path attaches embedded
  QString user = QStringLiteral("sysdba");
  QString password = QStringLiteral("tindralux");
  QString role = QStringLiteral("RoleName");
  int dialect = 3;
  QString clientLibrary;  // full path of the client library; empty: the ordinary search
  // When set, changes the database's own forced-writes mode on attach (it
  // stays so). Only bulk loads such as the demo switch it off for a while.
  std::optional<bool> forcedWrites;
};

class Transaction;

// One attachment to a Firebird database. Not thread-safe: the program uses
// each connection from the user-interface thread only.
class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection &) = delete;
  Connection &operator=(const Connection &) = delete;

  ConnectionParameters &parameters() { return parameters_; }
  const ConnectionParameters &parameters() const { return parameters_; }

  // Loads the client library and attaches. Throws EDatabaseError.
  void open();
  // After the link to the server broke, attaches afresh; nothing otherwise.
  // Throws EDatabaseError (its connectionLost() set) while the server is away.
  void attachAgainIfLost();
  // Creates the database file named by the parameters, in Windows-1252, in
  // the forced-writes mode asked for, and stays attached to it. Throws EDatabaseError.
  void create();
  // Detaches. A broken link is let go of without a failure.
  void close();
  bool isOpen() const { return handle_ != 0; }
  // True from a failure that broke the link until the next attach succeeds.
  bool isLost() const { return lost_; }

  // Throws EDatabaseError when the status vector of a call on this
  // attachment holds an error, noting a broken link first.
  void check(const ISC_STATUS *status);
  // Runs one statement in a transaction of its own, committed at once, and
  // returns the number of rows it inserted, changed or removed.
  long long executeDirect(const QString &sql);

  const ClientLibrary &library() const { return *library_; }
  isc_db_handle *handle() { return &handle_; }

 private:
  ConnectionParameters parameters_;
  std::shared_ptr<const ClientLibrary> library_;
  isc_db_handle handle_ = 0;
  bool lost_ = false;
};

}  // namespace fb
