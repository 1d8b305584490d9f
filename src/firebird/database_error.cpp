/*
 * Stores the message as a QString for message() and as UTF-8 for what().
 */
#include "src/firebird/database_error.h"

EDatabaseError::EDatabaseError(const QString &message, long sqlCode, bool connectionLost)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlCode_(sqlCode),
      connectionLost_(connectionLost) {}
