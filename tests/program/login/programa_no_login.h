#pragma once

#include "src/app/login/painel_login.h"
#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_navigator.h"
#include "src/screen/painel_componentes.h"
#include "tests/program/programa_na_pasta.h"
#include "tests/support/message_box_answerer.h"
#include "tools/demo/tables/users.h"

#include <QLineEdit>
#include <QPushButton>

// The program started on a fresh central database holding the demo users and
// workstations (USERS.md), waiting for login, with its window active. The
// second attachment plays the suite's other programs.
class ProgramaNoLogin : public ProgramaNaPasta {
 protected:
  std::unique_ptr<MessageBoxAnswerer> caixas;

  TPainelLogin &login() { return *objetos->FormCadCaps.PainelLogin; }

  void SetUp() override {
    ProgramaNaPasta::SetUp();
    fb::Transaction transaction(outraEstacao);
    demo::writeUsers(transaction);
    transaction.commit();
  }

  void TearDown() override {
    caixas.reset();
    ProgramaNaPasta::TearDown();
  }

  void inicia() {
    ASSERT_NO_FATAL_FAILURE(abre());
    ASSERT_NO_FATAL_FAILURE(reativa());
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
    return login().isVisible() && !form().PainelComponentes->isVisible() &&
           form().botaoEscape() == login().BotCancSenha &&
           form().windowTitle() == QStringLiteral("  Cadastro de Embalagens");
  }
  bool logado() {
    TPainelComponentes &p = *form().PainelComponentes;
    return !login().isVisible() && p.isVisible() && p.DBNavigator1->isEnabled() && p.DBEdit1->isEnabled() &&
           p.BotFecharComp->isEnabled() && p.BitBtn6->isEnabled() && form().focusWidget() == p.DBEdit1 &&
           form().botaoEscape() == nullptr;
  }
  QString tituloLogado(const QString &usuario, const QString &estacao) {
    return QStringLiteral("  CAD. DE EMBALAGENS  -  Usuário: \"") + usuario + QStringLiteral("\"   Estação: ") +
           estacao;
  }
};
