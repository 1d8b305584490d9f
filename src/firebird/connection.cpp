/*
 * Manages one attachment. open and create load the client library and attach, and close detaches.
 * check turns a failed status vector into an exception and records a broken link in lost_.
 * Statements and transactions on the attachment reach its handle, library and check through this
 * class.
 */
#include "src/firebird/connection.h"

#include "src/firebird/database_error.h"
#include "src/firebird/nul_check.h"
#include "src/firebird/transaction.h"
#include "src/platform/win1252.h"

#include <string>
#include <utility>

namespace fb {
namespace {

// Adds one parameter-buffer item as a code, a length byte and the bytes. Empty text is left out,
// and text longer than 255 bytes is cut to 255, the most a length byte can hold.
void appendText(std::string &dpb, char item, const QString &text) {
  const QByteArray bytes = win1252::encode(text);
  if (bytes.isEmpty()) return;
  dpb += item;
  dpb += char(std::min<qsizetype>(bytes.size(), 255));
  dpb.append(bytes.constData(), std::min<qsizetype>(bytes.size(), 255));
}

}  // namespace

Connection::~Connection() {
  try {
    close();
  } catch (const EDatabaseError &) {
    // A broken link cannot be detached cleanly; the server drops it on its own.
  }
}

void Connection::open() {
  // Closing first drops any earlier attachment, so opening twice still holds only one.
  close();
  library_ = ClientLibrary::load(parameters_.clientLibrary);

  // No character set is asked for: text travels as the database's own bytes.
  std::string dpb(1, char(isc_dpb_version1));
  appendText(dpb, isc_dpb_user_name, parameters_.user);
  appendText(dpb, isc_dpb_password, parameters_.password);
  appendText(dpb, isc_dpb_sql_role_name, parameters_.role);
  dpb += char(isc_dpb_sql_dialect);
  dpb += char(1);
  dpb += char(parameters_.dialect);
  if (parameters_.forcedWrites) {
    dpb += char(isc_dpb_force_write);
    dpb += char(1);
    dpb += char(*parameters_.forcedWrites ? 1 : 0);
  }

  refuseNul(parameters_.database, QStringLiteral("The database path"));
  const QByteArray database = parameters_.database.toLocal8Bit();
  ISC_STATUS_ARRAY status{};
  library_->attachDatabase(status, 0, database.constData(), &handle_, short(dpb.size()), dpb.data());
  // Resets the handle after a refused attach, so isOpen stays false.
  if (ClientLibrary::failed(status)) handle_ = 0;
  check(status);
}

void Connection::attachAgainIfLost() {
  if (lost_) open();
}

void Connection::create() {
  close();
  library_ = ClientLibrary::load(parameters_.clientLibrary);
  // Doubles single quotes, so a value holding ' stays one literal.
  auto quoted = [](QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; };
  const QString sql =
      QStringLiteral("create database %1 user %2 password %3 page_size 8192 default character set WIN1252")
          .arg(quoted(parameters_.database), quoted(parameters_.user), quoted(parameters_.password));
  refuseNul(sql, QStringLiteral("A value in the statement"));
  const QByteArray text = sql.toLocal8Bit();
  ISC_STATUS_ARRAY status{};
  // Create database runs with no transaction; on success it fills handle_ with the new attachment.
  isc_tr_handle noTransaction = 0;
  library_->executeImmediate(status, &handle_, &noTransaction, 0, text.constData(), short(parameters_.dialect),
                             nullptr);
  if (ClientLibrary::failed(status)) handle_ = 0;
  check(status);
  // The forced-writes mode is taken on attach; attach again so that it rules from the start.
  if (parameters_.forcedWrites) open();
}

void Connection::close() {
  // The lost flag is cleared even when there is no handle, so a later open starts clean.
  const bool wasLost = std::exchange(lost_, false);
  if (!handle_) return;
  ISC_STATUS_ARRAY status{};
  library_->detachDatabase(status, &handle_);
  // Zeroed before the check, so a failing detach still leaves the connection closed.
  handle_ = 0;
  // The server has already dropped a broken link: there is nothing left to detach.
  if (wasLost || ClientLibrary::meansLostConnection(status)) return;
  check(status);
}

void Connection::check(const ISC_STATUS *status) {
  if (!ClientLibrary::failed(status)) return;
  // The flag is set before raising, so isLost already answers true when the exception arrives.
  if (ClientLibrary::meansLostConnection(status)) lost_ = true;
  library_->raise(status);
}

long long Connection::executeDirect(const QString &sql) {
  Transaction transaction(*this);
  const long long affected = transaction.execute(sql);
  transaction.commit();
  return affected;
}

}  // namespace fb
