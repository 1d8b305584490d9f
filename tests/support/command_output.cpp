/*
 * Runs a shell command through popen, gathers its standard output as UTF-8 and appends
 * "EXIT-FAILED" when pclose reports failure.
 */
#include "tests/support/command_output.h"

#include <cstdio>

QString commandOutput(const QString &command) {
  QString out;
  if (FILE *pipe = ::popen(command.toLocal8Bit().constData(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out += QString::fromUtf8(buffer, int(n));
    if (::pclose(pipe) != 0) out += QStringLiteral("EXIT-FAILED");
  }
  return out;
}
