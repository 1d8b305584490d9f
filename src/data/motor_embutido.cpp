/*
 * Points the Firebird client at the suite's embedded engine by setting FIREBIRD, but only when it
 * is unset and firebird.conf exists there.
 */
#include "src/data/motor_embutido.h"

#include "src/platform/folders.h"

#include <QFile>
#include <QFileInfo>

QString pastaMotorEmbutido(const QString &pastaSuite) { return pastaSuite + QStringLiteral("firebird/"); }

void usaMotorEmbutidoDaSuite() {
  if (!qEnvironmentVariableIsEmpty("FIREBIRD")) return;
  const QString raiz = pastaMotorEmbutido(veldorinFolder());
  if (QFileInfo(raiz + QStringLiteral("firebird.conf")).isFile()) qputenv("FIREBIRD", QFile::encodeName(raiz));
}
