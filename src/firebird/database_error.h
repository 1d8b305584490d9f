#pragma once

#include <QString>
#include <stdexcept>

// Every failure of the database layer: a refused attach, a failing statement,
// a client library that cannot be loaded. Its class name and message are what
// users read after "Classe: " and "Erro: ".
class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const QString &message, long sqlCode = 0, bool connectionLost = false);

  QString message() const { return message_; }
  // The server's SQL error code; 0 when the failure did not come from the server.
  long sqlCode() const { return sqlCode_; }
  // True when the link to the server broke (a restart, a dropped network):
  // the statement itself was not at fault and may be run again once attached.
  bool connectionLost() const { return connectionLost_; }

 private:
  QString message_;
  long sqlCode_;
  bool connectionLost_;
};
