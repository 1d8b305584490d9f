// Solvantique.exe's window on a real central database: typing or choosing a
// test and its required result stores them under the packaging code.
#include "tools/solvantique/janela_solvantique.h"

#include "src/dataset/query.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using solvantique::JanelaSolvantique;

namespace {

// Each test gets its own central database, seeded in SetUp, and an answerer that records and
// closes any message box.
class Solvantique : public ::testing::Test {
 protected:
  void SetUp() override {
    // The one packaging item the windows below are opened on.
    sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000001', 'Frasco âmbar', 'EMB')"));
    sql(QStringLiteral("insert into ESPECIFICACOES values (1, 'Aspecto', 'Limpo')"));
    // A duplicate of row 1 under another code, which the window must list once.
    sql(QStringLiteral("insert into ESPECIFICACOES values (2, 'Aspecto', 'Limpo')"));
    sql(QStringLiteral("insert into ESPECIFICACOES values (3, 'Cor', 'Âmbar')"));
    // A link belonging to another item, which no test may disturb.
    sql(QStringLiteral("insert into ENSAIOS values ('000002', 3)"));
  }

  void sql(const QString &statement) { banco.connection().executeDirect(statement); }
  // Reads the column named LINHA from each row of the query, so every select here aliases its
  // result as LINHA.
  QStringList consulta(const QString &select) {
    ds::Query query(QStringLiteral("consulta"), banco.connection());
    query.setSql(select);
    query.open();
    QStringList linhas;
    for (; !query.atEnd(); query.next()) linhas << query.fieldByName(u"LINHA").asString();
    return linhas;
  }
  QStringList ligacoes() {
    // Each link as "component/specification", sorted as text.
    return consulta(QStringLiteral("select CODIGOCOMP || '/' || CODIGOESPEC as LINHA from ENSAIOS order by 1"));
  }
  QStringList cadastradas() {
    return consulta(
        QStringLiteral("select CODIGOESPEC || ' ' || ENSAIO || ' = ' || ESPECIFICACAO as LINHA from ESPECIFICACOES "
                       "order by CODIGOESPEC"));
  }
  // Reads one column's text from every row of a table widget.
  static QStringList coluna(QTableWidget *tabela, int c) {
    QStringList linhas;
    for (int i = 0; i < tabela->rowCount(); ++i) linhas << tabela->item(i, c)->text();
    return linhas;
  }
  // Typed character by character, as the user types.
  static void digita(QLineEdit *edit, const QString &texto) {
    // Focus first, then one key event per character.
    edit->setFocus();
    for (QChar c : texto) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  TempCentralDatabase banco;
  MessageBoxAnswerer caixas;
};

TEST_F(Solvantique, StoresATypedTestAndLinksAChosenOneOnce) {
  // The window opened for the stored packaging 000001.
  JanelaSolvantique janela(banco.connection(), QStringLiteral("000001"));
  janela.show();
  EXPECT_EQ(janela.descricao->text(), QStringLiteral("Embalagem 000001 - Frasco âmbar"));
  EXPECT_EQ(janela.ensaiosDoItem->rowCount(), 0);
  // The same test and result stored twice is offered once.
  EXPECT_EQ(coluna(janela.cadastradas, 0), QStringList({"Aspecto", "Cor"}));

  digita(janela.editEnsaio, QStringLiteral("Odor"));
  digita(janela.editEspecificacao, QStringLiteral("Inodoro"));
  janela.botaoAdicionar->click();
  // The new test and result get code 4, after the three seeded rows.
  EXPECT_EQ(cadastradas().last(), QStringLiteral("4 Odor = Inodoro"));
  // Only the new link is added; 000002's link stays.
  EXPECT_EQ(ligacoes(), QStringList({"000001/4", "000002/3"}));
  EXPECT_EQ(coluna(janela.ensaiosDoItem, 0), QStringList({"Odor"}));
  EXPECT_TRUE(janela.editEnsaio->text().isEmpty());
  EXPECT_TRUE(janela.situacao->text().contains(QStringLiteral("nova especificação")));

  // Choosing a stored one fills both boxes; it is linked, not copied.
  digita(janela.editEnsaio, QStringLiteral("co"));
  // Typing "co" narrows the offered list to "Cor", regardless of case.
  ASSERT_EQ(coluna(janela.cadastradas, 0), QStringList({"Cor"}));
  QTest::mouseClick(janela.cadastradas->viewport(), Qt::LeftButton, {},
                    janela.cadastradas->visualItemRect(janela.cadastradas->item(0, 1)).center());
  EXPECT_EQ(janela.editEnsaio->text(), QStringLiteral("Cor"));
  EXPECT_EQ(janela.editEspecificacao->text(), QStringLiteral("Âmbar"));
  janela.botaoAdicionar->click();
  // The chosen row is linked under its existing code 3, and no new specification row is stored.
  EXPECT_EQ(ligacoes(), QStringList({"000001/3", "000001/4", "000002/3"}));
  EXPECT_EQ(cadastradas().size(), 4);
  EXPECT_EQ(coluna(janela.ensaiosDoItem, 0), QStringList({"Cor", "Odor"}));

  // The same again changes nothing and says why.
  digita(janela.editEnsaio, QStringLiteral("Cor"));
  digita(janela.editEspecificacao, QStringLiteral("Âmbar"));
  janela.botaoAdicionar->click();
  EXPECT_EQ(ligacoes(), QStringList({"000001/3", "000001/4", "000002/3"}));
  EXPECT_TRUE(janela.situacao->text().contains(QStringLiteral("já tem")));
  EXPECT_TRUE(caixas.texts.isEmpty());
}

// Quotes, percent and underscore are stored as typed; long text is cut to 100 characters for the
// test and 250 for the result; characters outside Windows-1252 are dropped while typing.
TEST_F(Solvantique, WhatIsTypedIsStoredAsItIsUpToTheColumnsWidths) {
  struct Caso {
    const char *nome;
    QString ensaio, especificacao;  // typed
    QString ensaioGravado, especificacaoGravada;
  };
  const QString longo = QString(300, u'x');
  const Caso casos[] = {
      {"apostrophe", "Peso d'água", "Sem 'folga'", "Peso d'água", "Sem 'folga'"},
      {"percent", "100% íntegro", "%_ sem falhas", "100% íntegro", "%_ sem falhas"},
      {"very long", longo, longo, QString(100, u'x'), QString(250, u'x')},
      // A character Windows-1252 cannot hold is refused where it is typed.
      {"not in 1252", QStringLiteral("Selo ✓ intacto"), QStringLiteral("Lacre → íntegro €"),
       QStringLiteral("Selo  intacto"), QStringLiteral("Lacre  íntegro €")},
  };
  JanelaSolvantique janela(banco.connection(), QStringLiteral("000001"));
  janela.show();
  // One window serves every case, so each case gets the next code, 4 to 7.
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    digita(janela.editEnsaio, caso.ensaio);
    digita(janela.editEspecificacao, caso.especificacao);
    janela.botaoAdicionar->click();
    // Drops the leading code from the newest row: "4 Peso d'água = Sem 'folga'" leaves "Peso
    // d'água = Sem 'folga'".
    EXPECT_EQ(cadastradas().last().section(u' ', 1),
              caso.ensaioGravado + QStringLiteral(" = ") + caso.especificacaoGravada);
    EXPECT_TRUE(caixas.texts.isEmpty()) << caixas.texts.join(u'\n').toStdString();
  }
  EXPECT_EQ(ligacoes(), QStringList({"000001/4", "000001/5", "000001/6", "000001/7", "000002/3"}));
}

TEST_F(Solvantique, ARefusalOfTheServerIsToldAndNothingIsStoredOrLost) {
  // The exception and trigger make every insert into ENSAIOS fail on the server.
  sql(QStringLiteral("create exception ENSAIO_RECUSADO 'Ensaio recusado pelo controle de qualidade'"));
  sql(QStringLiteral("create trigger RECUSA_ENSAIO for ENSAIOS before insert as begin exception ENSAIO_RECUSADO; end"));
  JanelaSolvantique janela(banco.connection(), QStringLiteral("000001"));
  janela.show();
  digita(janela.editEnsaio, QStringLiteral("Odor"));
  digita(janela.editEspecificacao, QStringLiteral("Inodoro"));
  janela.botaoAdicionar->click();
  ASSERT_EQ(caixas.texts.size(), 1);
  // The message opens with the program's own text and carries the server's refusal.
  EXPECT_TRUE(caixas.texts[0].startsWith(QStringLiteral("O ensaio não foi gravado.")));
  EXPECT_TRUE(caixas.texts[0].contains(QStringLiteral("Ensaio recusado pelo controle de qualidade")));
  // The new required result went back with the link; what was typed is still there.
  EXPECT_EQ(cadastradas().size(), 3);
  EXPECT_EQ(ligacoes(), QStringList({"000002/3"}));
  EXPECT_EQ(janela.editEnsaio->text(), QStringLiteral("Odor"));
  EXPECT_EQ(janela.editEspecificacao->text(), QStringLiteral("Inodoro"));
}

TEST_F(Solvantique, AnUnknownCodeAddsNothing) {
  // An unknown code holding a quote is shown back within quotes, and adding is turned off.
  JanelaSolvantique janela(banco.connection(), QStringLiteral("999'9"));
  EXPECT_EQ(janela.descricao->text(),
            QStringLiteral("Embalagem \"999'9\" não encontrada: nenhum ensaio pode ser adicionado."));
  EXPECT_FALSE(janela.botaoAdicionar->isEnabled());
}

}  // namespace
