// The register's start-up, from process start to the login panel shown.
#include "bench/startup/shown_marker.h"
#include "src/app/aplicacao.h"
#include "src/app/inicializacao.h"
#include "src/app/login/painel_login.h"
#include "src/app/relator_falhas.h"
#include "src/crashreport/crashnote.h"

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  crashnote::startUp();  // as the program's own entry does
  Aplicacao app(argc, argv);
  entregaFalhasAoRelator();
  const auto objetos = criaObjetosDoPrograma(QString::fromLocal8Bit(argv[1]));
  ShownMarker marker(objetos->FormCadCaps.PainelLogin);
  objetos->FormCadCaps.show();
  return app.exec();
}
