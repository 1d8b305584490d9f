#pragma once

#include "src/app/inicializacao.h"
#include "src/config/configuracao.h"
#include "tests/support/temp_veldorin_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QTest>

// The program's folder with a fresh central database and a settings file that
// names the local database, and a second attachment to it that plays the
// suite's other programs and workstations. `abre` starts the program there.
class ProgramaNaPasta : public ::testing::Test {
 protected:
  TempVeldorinFolder folder;
  std::unique_ptr<ObjetosDoPrograma> objetos;
  fb::Connection outraEstacao;

  TFormCadCaps &form() { return objetos->FormCadCaps; }
  TDM &dm() { return objetos->DM; }

  void SetUp() override {
    folder.createCentralDatabase();
    folder.writeFile(QStringLiteral("VELDORIN.INI"), configuracao::kRotuloIpServidor + QByteArray("\r\n"));
    outraEstacao.parameters().database = folder.centralDatabase();
    outraEstacao.open();
  }

  void TearDown() override {
    objetos.reset();
    outraEstacao.close();
  }

  // Statements of the other attachment, committed at once.
  void sql(const QString &statement) { outraEstacao.executeDirect(statement); }

  // Creates the program's objects and shows the window until its activation ran.
  void abre() {
    objetos = criaObjetosDoPrograma(folder.path());
    form().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().ativacaoFeita(); }));
  }

  // Once a message box is answered, the window system hands the main window
  // its focus back; the offscreen platform leaves that to the test.
  void reativa() {
    if (form().isActiveWindow()) return;
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().isActiveWindow(); }));
  }
};
