#pragma once

#include "configuracao.h"
#include "db_edit.h"
#include "db_navigator.h"
#include "inicializacao.h"
#include "message_box_answerer.h"
#include "painel_componentes.h"
#include "painel_login.h"
#include "temp_veldorin_folder.h"
#include "tables/users.h"

#include <memory>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The program started on a fresh central database holding the demo users and
// workstations (USERS.md), waiting for login, with its window active. A
// second attachment plays the suite's other programs.
class ProgramaNoLogin : public ::testing::Test {
 protected:
  TempVeldorinFolder folder;
  fb::Connection suite;
  std::unique_ptr<ObjetosDoPrograma> objetos;
  std::unique_ptr<MessageBoxAnswerer> caixas;

  TFormCadCaps &form() { return objetos->FormCadCaps; }
  TPainelLogin &login() { return *objetos->FormCadCaps.PainelLogin; }
  TDM &dm() { return objetos->DM; }

  void SetUp() override {
    folder.createCentralDatabase();
    folder.writeFile(QStringLiteral("VELDORIN.INI"), configuracao::kRotuloIpServidor + QByteArray("\r\n"));
    suite.parameters().database = folder.centralDatabase();
    suite.open();
    fb::Transaction transaction(suite);
    demo::writeUsers(transaction);
    transaction.commit();
  }

  void TearDown() override {
    caixas.reset();
    objetos.reset();
    suite.close();
  }

  void sql(const QString &statement) { suite.executeDirect(statement); }

  void inicia() {
    objetos = criaObjetosDoPrograma(folder.path());
    form().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().ativacaoFeita(); }));
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().isActiveWindow(); }));
    caixas = std::make_unique<MessageBoxAnswerer>();
  }

  // Types name and password into the boxes and presses "OK"; gives what the
  // message boxes said.
  QStringList entra(const QString &nome, const QString &senha) {
    caixas->texts.clear();
    login().EditNome->setText(nome);
    login().EditSenhaU->setText(senha);
    login().BotOkSenha->click();
    return caixas->texts;
  }

  bool aguardandoLogin() {
    return login().isVisible() && !form().PainelComponentes->isVisible() && form().botaoEscape() == login().BotCancSenha &&
           form().windowTitle() == QStringLiteral("  Cadastro de Embalagens");
  }
  bool logado() {
    TPainelComponentes &p = *form().PainelComponentes;
    return !login().isVisible() && p.isVisible() && p.DBNavigator1->isEnabled() && p.DBEdit1->isEnabled() &&
           p.BotFecharComp->isEnabled() && p.BitBtn6->isEnabled() && form().focusWidget() == p.DBEdit1 &&
           form().botaoEscape() == nullptr;
  }
  QString tituloLogado(const QString &usuario, const QString &estacao) {
    return QStringLiteral("  CAD. DE EMBALAGENS  -  Usuário: \"") + usuario + QStringLiteral("\"   Estação: ") + estacao;
  }
};
