/*
 * Points VELDORIN_DIR at a temporary folder while the object lives and puts the earlier value back
 * after. It can also place a fresh central database under dados and write files into the folder.
 */
#include "tests/support/temp_veldorin_folder.h"

#include "tests/support/database_template.h"

#include <QDir>
#include <QFile>

TempVeldorinFolder::TempVeldorinFolder() : previous_(qgetenv("VELDORIN_DIR")) {
  qputenv("VELDORIN_DIR", dir_.path().toLocal8Bit());
}

TempVeldorinFolder::~TempVeldorinFolder() { qputenv("VELDORIN_DIR", previous_); }

void TempVeldorinFolder::createCentralDatabase() {
  QDir(dir_.path()).mkpath(QStringLiteral("dados"));
  copyFreshCentralDatabase(centralDatabase());
}

void TempVeldorinFolder::writeFile(const QString &name, const QByteArray &content) {
  QFile file(path() + name);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(file.fileName()));
  file.write(content);
}
