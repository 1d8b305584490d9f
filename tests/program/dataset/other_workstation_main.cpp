// Another workstation as a client process of its own: attaches to the
// database address given first and runs each further argument as one
// statement, committed at once, printing the rows it affected.
#include "src/firebird/connection.h"
#include "src/firebird/database_error.h"

#include <cstdio>

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  try {
    fb::Connection connection;
    connection.parameters().database = QString::fromLocal8Bit(argv[1]);
    connection.open();
    for (int i = 2; i < argc; ++i) std::printf("%lld\n", connection.executeDirect(QString::fromUtf8(argv[i])));
  } catch (const EDatabaseError &failure) {
    std::fprintf(stderr, "%s\n", failure.message().toUtf8().constData());
    return 1;
  }
  return 0;
}
