#pragma once

#include "configuracao.h"
#include "db_edit.h"
#include "db_memo.h"
#include "db_navigator.h"
#include "inicializacao.h"
#include "message_box_answerer.h"
#include "painel_componentes.h"
#include "painel_login.h"
#include "temp_veldorin_folder.h"

#include <memory>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The program on a fresh central database, logged in through the window's
// own switch, with or without the financial right; a second attachment plays
// another workstation, and every message box is answered and kept.
class PainelLogado : public ::testing::Test {
 protected:
  TempVeldorinFolder folder;
  std::unique_ptr<ObjetosDoPrograma> objetos;
  std::unique_ptr<MessageBoxAnswerer> caixas;
  fb::Connection outraEstacao;

  TFormCadCaps &form() { return objetos->FormCadCaps; }
  TPainelComponentes &painel() { return *objetos->FormCadCaps.PainelComponentes; }
  ds::ClientDataSet &componentes() { return objetos->DM.Componentes; }

  void SetUp() override {
    folder.createCentralDatabase();
    folder.writeFile(QStringLiteral("VELDORIN.INI"), configuracao::kRotuloIpServidor + QByteArray("\r\n"));
    outraEstacao.parameters().database = folder.centralDatabase();
    outraEstacao.open();
  }

  void TearDown() override {
    caixas.reset();
    objetos.reset();
    outraEstacao.close();
  }

  void sql(const QString &statement) { outraEstacao.executeDirect(statement); }
  // A packaging item; numbers as SQL writes them, "null" for none.
  void item(const QString &codigo, const QString &descricao, const QString &custo = QStringLiteral("null"),
            const QString &multiplicador = QStringLiteral("null"), const QString &divisor = QStringLiteral("null")) {
    sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, CUSTOUNITR, MULTIPLICADOR, DIVISORUNID, "
                       "PRECOR, PRECOUS) values ('%1', '%2', 'EMB', 'un', %3, %4, %5, 7, 5)")
            .arg(codigo, descricao, custo, multiplicador, divisor));
  }
  QStringList consulta(const QString &select) {
    QStringList linhas;
    ds::Query query(QStringLiteral("consulta"), outraEstacao);
    query.setSql(select);
    query.open();
    for (; !query.atEnd(); query.next()) linhas << query.fieldByName(u"LINHA").asString();
    return linhas;
  }

  void inicia(bool acessoFinanceiro) {
    objetos = criaObjetosDoPrograma(folder.path());
    componentes().setDecimalSeparator(u'.');
    form().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().ativacaoFeita(); }));
    form().sessao.AcessoFinanceiro = acessoFinanceiro;
    form().passaParaLogado();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().isActiveWindow(); }));
    caixas = std::make_unique<MessageBoxAnswerer>();
  }

  static QWidget *foco() { return QApplication::focusWidget(); }
  // A message box closed: the window takes the focus back, as a window manager gives it.
  void reativa() {
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().isActiveWindow(); }));
  }
  // Types characters one by one, also those no key of QTest names.
  static void digitaTexto(QWidget *w, const QString &texto) {
    for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  static QString nome(const QWidget *w) { return w ? w->objectName() : QStringLiteral("(none)"); }
  // Enter pressed in whatever has the focus; gives where the focus went.
  QString enter() {
    QTest::keyClick(foco(), Qt::Key_Return);
    return nome(foco());
  }
  void clica(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
  void pressionaEditar() { painel().DBNavigator1->click(NavigateButton::Edit); }
  void pressionaGravar() { painel().DBNavigator1->click(NavigateButton::Post); }
};
