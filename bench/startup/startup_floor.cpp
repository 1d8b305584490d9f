// The floor under the register's start-up: a bare Qt window of the same size
// and two raw attaches of the same database through the client library.
// With --fixed-work it also does what the register cannot leave out before
// its login panel shows: text on the window (the font configuration) and
// reading the packaging list, raw, through the first attachment.
#include "bench/startup/shown_marker.h"
#include "src/data/dm.h"
#include "src/firebird/connection.h"
#include "src/firebird/transaction.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  const bool fixedWork = argc > 2 && qstrcmp(argv[2], "--fixed-work") == 0;
  QApplication app(argc, argv);
  fb::Connection first, second;
  for (fb::Connection *connection : {&first, &second}) {
    connection->parameters().database = QString::fromLocal8Bit(argv[1]);
    connection->open();
  }
  QWidget window;
  window.resize(800, 600);
  if (fixedWork) {
    auto *label = new QLabel(QStringLiteral("Usuário"), &window);
    label->adjustSize();  // laying text out is what loads the fonts
    fb::Transaction reading(first);
    reading.select(textoSelectComponentes());
    reading.commit();
  }
  ShownMarker marker(&window);
  window.show();
  return app.exec();
}
