#include "src/app/aplicacao.h"
#include "src/crashreport/crashnote.h"
#include "tests/crashreport/send/capture_display.h"

#include <gtest/gtest.h>

// The register's objects on an X display of the test's own, so that a
// report's screenshot shows them: the reporter set up first, as the
// program's entry does, then the program's application object.
int main(int argc, char **argv) {
  crashnote::startUp();
  crashnote::test::VirtualDisplay display(QSize(1024, 700));
  qputenv("DISPLAY", QByteArray::fromStdString(display.name()));
  qputenv("QT_QPA_PLATFORM", display.running() ? "xcb" : "offscreen");
  Aplicacao app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
