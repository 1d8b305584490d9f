#pragma once

#include "src/app/login/painel_login.h"
#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_navigator.h"
#include "src/screen/montagem_tela.h"
#include "src/screen/painel_componentes.h"
#include "tests/program/programa_na_pasta.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

// The program started on a fresh central database, standing in the logged-in
// state (the login itself is not part of these tests), with a second
// attachment that plays another workstation.
class ProgramaLogado : public ProgramaNaPasta {
 protected:
  TPainelComponentes &painel() { return *objetos->FormCadCaps.PainelComponentes; }
  ds::ClientDataSet &componentes() { return objetos->DM.Componentes; }

  void componente(const QString &codigo, const QString &descricao, const QString &grupo = QStringLiteral("EMB")) {
    sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('%1', '%2', '%3')")
            .arg(codigo, descricao, grupo));
  }
  void itemAssociado(const QString &substancia, const QString &codigoComp) {
    sql(QStringLiteral("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP) values ('%1', '%2')")
            .arg(substancia, codigoComp));
  }

  void inicia() {
    ASSERT_NO_FATAL_FAILURE(abre());
    form().PainelLogin->hide();
    painel().show();
    painel().DBNavigator1->setEnabled(true);
    form().Tela->BloqueiaCampos();
    form().Tela->HabilitaBotoes();
    ASSERT_NO_FATAL_FAILURE(reativa());
  }

  static QWidget *foco() { return QApplication::focusWidget(); }

  // What the database holds, read by the other workstation.
  QStringList consulta(const QString &select) {
    QStringList linhas;
    ds::Query query(QStringLiteral("consulta"), outraEstacao);
    query.setSql(select);
    query.open();
    for (; !query.atEnd(); query.next()) linhas << query.fieldByName(u"LINHA").asString();
    return linhas;
  }
  QStringList componentesGravados() {
    return consulta(
        QStringLiteral("select CODIGO || ' ' || coalesce(COMPONENTE, '') as LINHA from COMPONEN order by CODIGO"));
  }

  bool layoutEdicao() {
    return !painel().BotFecharComp->isEnabled() && !painel().BitBtn6->isEnabled() && painel().DBEdit2->isEnabled() &&
           painel().DBEdit50->isEnabled();
  }
  bool layoutNavegacao() {
    return painel().BotFecharComp->isEnabled() && painel().BitBtn6->isEnabled() && !painel().DBEdit2->isEnabled() &&
           painel().DBEdit1->isEnabled();
  }

  // A new item with the description typed into its editor, then posted.
  void incluiEGrava(const QString &descricao) {
    componentes().insert();
    painel().DBEdit1->setText(descricao);
    componentes().post();
  }
};
