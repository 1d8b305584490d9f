#include "src/crashreport/config/version_note.h"

#include <gtest/gtest.h>

namespace {

// The register program's file carries the project's version where the crash
// reporter reads a module's version, the same version this test program's
// application object took from its own file.
TEST(VersaoDoPrograma, OArquivoDoProgramaLevaAVersaoDoProjeto) {
  EXPECT_EQ(crashnote::moduleFileVersion(CAD_EMBALAGENS), VELDORIN_PROGRAM_VERSION);
}

}  // namespace
