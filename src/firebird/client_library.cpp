/*
 * Loads the Firebird client library with dlopen and fills the public function pointers from it by
 * name, so callers share one immutable ClientLibrary. A missing library or a missing entry point
 * fails the whole load with EDatabaseError. raise turns a failed call into an exception: it reads
 * the messages out of the status vector and flags a broken link.
 */
#include "src/firebird/client_library.h"

#include "src/firebird/database_error.h"
#include "src/firebird/nul_check.h"
#include "src/platform/win1252.h"

#include <algorithm>
#include <dlfcn.h>
#include <QStringList>

namespace fb {

std::shared_ptr<const ClientLibrary> ClientLibrary::load(const QString &path) {
  refuseNul(path, QStringLiteral("The client library path"));
  // toLocal8Bit gives the path in the encoding that file system calls expect.
  const QByteArray file = path.isEmpty() ? QByteArray(kDefaultName) : path.toLocal8Bit();
  // Built with new because the constructor is private and make_shared cannot reach it.
  std::shared_ptr<ClientLibrary> library(new ClientLibrary);
  // RTLD_NOW resolves all of the library's symbols at once, so an incomplete library fails here
  // rather than at a later call.
  library->handle_ = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!library->handle_)
    throw EDatabaseError(QStringLiteral("Unable to load the database client library %1: %2")
                             .arg(QString::fromLocal8Bit(file), QString::fromLocal8Bit(dlerror())));

  // Casts dlsym's untyped address to the exact pointer type of the member it fills.
  auto resolve = [&](auto &entry, const char *name) {
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library->handle_, name));
    if (!entry)
      throw EDatabaseError(QStringLiteral("The database client library %1 has no entry point %2")
                               .arg(QString::fromLocal8Bit(file), QLatin1String(name)));
  };
  resolve(library->attachDatabase, "isc_attach_database");
  resolve(library->detachDatabase, "isc_detach_database");
  resolve(library->startMultiple, "isc_start_multiple");
  resolve(library->commitTransaction, "isc_commit_transaction");
  resolve(library->rollbackTransaction, "isc_rollback_transaction");
  resolve(library->allocateStatement, "isc_dsql_allocate_statement");
  resolve(library->prepare, "isc_dsql_prepare");
  resolve(library->describeBind, "isc_dsql_describe_bind");
  resolve(library->execute2, "isc_dsql_execute2");
  resolve(library->executeImmediate, "isc_dsql_execute_immediate");
  resolve(library->fetch, "isc_dsql_fetch");
  resolve(library->freeStatement, "isc_dsql_free_statement");
  resolve(library->sqlInfo, "isc_dsql_sql_info");
  resolve(library->openBlob, "isc_open_blob2");
  resolve(library->createBlob, "isc_create_blob2");
  resolve(library->getSegment, "isc_get_segment");
  resolve(library->putSegment, "isc_put_segment");
  resolve(library->closeBlob, "isc_close_blob");
  resolve(library->blobInfo, "isc_blob_info");
  resolve(library->interpret, "fb_interpret");
  resolve(library->sqlCode, "isc_sqlcode");
  return library;
}

ClientLibrary::~ClientLibrary() {
  // The library keeps threads and plugins of its own; unloading it while the
  // process runs is not safe, so it stays mapped until the process ends.
}

void ClientLibrary::raise(const ISC_STATUS *status) const {
  QStringList lines;
  const ISC_STATUS *cursor = status;
  char buffer[1024];
  while (interpret(buffer, sizeof buffer, &cursor) > 0) lines << win1252::decode(buffer);
  throw EDatabaseError(lines.join(u'\n'), sqlCode(status), meansLostConnection(status));
}

bool ClientLibrary::meansLostConnection(const ISC_STATUS *status) {
  static constexpr ISC_STATUS kLinkBroken[] = {
      isc_network_error,      isc_net_connect_err, isc_net_read_err, isc_net_write_err,
      isc_lost_db_connection, isc_conn_lost,       isc_att_shutdown, isc_shutdown};
  // The vector is a list of typed arguments; error codes follow isc_arg_gds.
  for (const ISC_STATUS *item = status; *item != isc_arg_end;) {
    const ISC_STATUS type = item[0];
    if (type == isc_arg_gds && std::ranges::find(kLinkBroken, item[1]) != std::end(kLinkBroken)) return true;
    // A C string argument takes two slots, a length and a pointer; every other kind takes one
    // value slot.
    item += type == isc_arg_cstring ? 3 : 2;
  }
  return false;
}

}  // namespace fb
