/*
 * Builds the embedded engine's client root for a suite folder. It creates the folder with an intl
 * subfolder, links the installed engine's plugins, libraries and messages into it, and copies the
 * character-set library. Writing firebird.conf is the very last step.
 */
#include "tools/demo/demo_engine_root.h"

#include "src/data/motor_embutido.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace demo {
namespace {

// Every failure here leaves through std::runtime_error carrying this message.
[[noreturn]] void fail(const QString &what) { throw std::runtime_error(what.toStdString()); }

}  // namespace

void createEngineRoot(const QString &folder) {
  const QString root = pastaMotorEmbutido(QDir(folder).path() + u'/');
  // firebird.conf is written only after every link and the copy have succeeded, so its presence is
  // what marks a finished root.
  if (QFile::exists(root + QStringLiteral("firebird.conf"))) return;
  const QString engine = QStringLiteral(FIREBIRD_ENGINE_ROOT);
  if (!QDir().mkpath(root + QStringLiteral("intl"))) fail(QStringLiteral("cannot create the folder %1").arg(root));
  for (const char *item : {"plugins", "lib", "UDF", "firebird.msg", "plugins.conf", "intl/fbintl.conf"})
    if (!QFile::link(engine + u'/' + QLatin1String(item), root + QLatin1String(item)))
      fail(QStringLiteral("cannot link %1 into %2").arg(QLatin1String(item), root));
  // The engine loads the character sets only from a file of their own, not through a link.
  if (!QFile::copy(engine + QStringLiteral("/intl/libfbintl.so"), root + QStringLiteral("intl/libfbintl.so")))
    fail(QStringLiteral("cannot copy the character sets into %1").arg(root));

  QFile conf(root + QStringLiteral("firebird.conf"));
  if (!conf.open(QIODevice::WriteOnly)) fail(QStringLiteral("cannot write %1").arg(conf.fileName()));
  conf.write(
      "# The client root of the suite's programs on this folder's embedded databases.\n"
      "# SuperClassic: every process attaches to the database file itself, so the\n"
      "# register, Solvantique.exe and isql-fb (run with FIREBIRD set to this folder)\n"
      "# work on one database at the same time.\n"
      "ServerMode = SuperClassic\n");
}

}  // namespace demo
