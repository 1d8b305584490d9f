#include "src/app/aplicacao.h"
#include "src/crashreport/crashnote.h"

#include <gtest/gtest.h>

// GoogleTest entry for suites that run the register program's own objects:
// the crash reporter set up first, as the program's entry does, and the
// program's application object, so that its failure handling is in force.
int main(int argc, char **argv) {
  crashnote::startUp();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Aplicacao app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
