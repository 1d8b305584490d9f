#include "src/app/inicializacao.h"
#include "src/crashreport/crashnote.h"

int main(int argc, char **argv) {
  // The crash reporter sets itself up before anything else exists.
  crashnote::startUp();
  return executaPrograma(argc, argv);
}
