// The central server restarting, or gone for good, under the running program:
// a private Firebird server on loopback that each test stops and starts.
#include "src/firebird/database_error.h"
#include "tests/program/lifecycle/programa_no_servidor.h"
#include "tests/support/message_box_answerer.h"

#include <QTest>
#include <QToolButton>

namespace {

const QString kConexaoPerdida = QStringLiteral("A conexão com o servidor de banco de dados foi perdida.\n");

class ServidorReiniciado : public ProgramaNoServidor {
 protected:
  void reiniciaServidor() {
    ASSERT_NO_FATAL_FAILURE(servidor({QStringLiteral("restart"), pastaServidor.path(), porta()}));
    // The other workstation's own link broke too.
    outraEstacao.close();
    outraEstacao.open();
  }

  QString descricaoNaTela() { return componentes().fieldByName(u"COMPONENTE").asString().toUpper(); }
};

TEST_F(ServidorReiniciado, AChangeTypedWhileTheServerRestartedIsToldKeptAndStoredOnceAtTheNextPost) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  inicia();
  MessageBoxAnswerer respostas;
  componentes().first();
  componentes().edit();
  painel().DBEdit1->setText(QStringLiteral("Alfa corrigida"));
  ASSERT_NO_FATAL_FAILURE(reiniciaServidor());
  componentes().post();

  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].startsWith(kConexaoPerdida)) << respostas.texts[0].toStdString();
  EXPECT_EQ(componentes().state(), ds::DataSetState::Edit);
  EXPECT_EQ(descricaoNaTela(), QStringLiteral("ALFA CORRIGIDA"));
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_TRUE(layoutEdicao());
  EXPECT_EQ(componentesGravados(), QStringList{"000001 Alfa"});

  componentes().post();
  EXPECT_EQ(respostas.texts.size(), 1);
  EXPECT_EQ(componentes().state(), ds::DataSetState::Browse);
  EXPECT_EQ(componentesGravados(), QStringList{"000001 Alfa corrigida"});
  EXPECT_TRUE(falhasAoRelator.isEmpty());
}

TEST_F(ServidorReiniciado, ANewItemTypedWhileTheServerRestartedIsStoredOnceWithItsAssociatedItems) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000001"));
  inicia();
  MessageBoxAnswerer respostas;
  componentes().first();
  componentes().insert();
  painel().DBEdit1->setText(QStringLiteral("Pote novo"));
  ASSERT_NO_FATAL_FAILURE(reiniciaServidor());
  componentes().post();

  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].startsWith(kConexaoPerdida));
  EXPECT_EQ(componentes().state(), ds::DataSetState::Insert);
  EXPECT_EQ(componentes().fieldByName(u"CODIGO").asString(), QStringLiteral("000002"));

  componentes().post();
  componentes().post();  // a second post of a stored row sends nothing
  EXPECT_EQ(respostas.texts.size(), 1);
  EXPECT_EQ(componentesGravados(), QStringList({"000001 Alfa", "000002 Pote novo"}));
  EXPECT_EQ(descricaoNaTela(), QStringLiteral("POTE NOVO"));
  EXPECT_TRUE(dm().ItensAss.command.text().endsWith(QStringLiteral("'000002'")));
  EXPECT_EQ(dm().ItensAss.recordCount(), 0);
  componentes().first();
  EXPECT_EQ(dm().ItensAss.recordCount(), 1);
  EXPECT_TRUE(falhasAoRelator.isEmpty());
}

// A server stopped for good: every operation says so once, nothing goes to
// the crash reporter, and the window still closes when the user accepts to
// lose what could not be stored.
TEST_F(ServidorReiniciado, AServerGoneForGoodIsToldAtEachOperationAndTheWindowStillCloses) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  componente(QStringLiteral("000002"), QStringLiteral("Beta"));
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000001"));
  itemAssociado(QStringLiteral("Rotulo"), QStringLiteral("000001"));
  inicia();
  MessageBoxAnswerer respostas(QMessageBox::Ok);
  respostas.answerQuestionsWith(QMessageBox::No);
  componentes().first();
  outraEstacao.close();
  ASSERT_NO_FATAL_FAILURE(servidor({QStringLiteral("stop"), pastaServidor.path()}));

  // A removal that could not be sent puts the row back where it was.
  ds::ClientDataSet &itens = dm().ItensAss;
  ASSERT_EQ(itens.recordCount(), 2);
  itens.first();
  const QString primeiro = itens.fieldByName(u"SUBSTANCIA").asString();
  itens.deleteRecord();
  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].startsWith(kConexaoPerdida)) << respostas.texts[0].toStdString();
  EXPECT_EQ(itens.recordCount(), 2);
  EXPECT_EQ(itens.recordNumber(), 1);
  EXPECT_EQ(itens.fieldByName(u"SUBSTANCIA").asString(), primeiro);
  EXPECT_EQ(itens.changeCount(), 0);

  // Moving re-reads the associated items of the next row.
  QTest::mouseClick(painel().DBNavigator1->button(NavigateButton::Next), Qt::LeftButton);
  ASSERT_EQ(respostas.texts.size(), 2);
  EXPECT_TRUE(respostas.texts[1].startsWith(kConexaoPerdida));

  componentes().edit();
  painel().DBEdit1->setText(QStringLiteral("Beta nova"));
  componentes().post();
  ASSERT_EQ(respostas.texts.size(), 3);
  EXPECT_TRUE(respostas.texts[2].startsWith(kConexaoPerdida));
  EXPECT_EQ(componentes().state(), ds::DataSetState::Edit);

  // Closing tries to store the change once more, then asks before throwing
  // it away: "Não" keeps the window and the change.
  const QString pergunta =
      QStringLiteral("A alteração não foi gravada. Fechar assim mesmo e perder o que foi digitado?");
  EXPECT_FALSE(form().close());
  ASSERT_EQ(respostas.texts.size(), 5);
  EXPECT_TRUE(respostas.texts[3].startsWith(kConexaoPerdida));
  EXPECT_EQ(respostas.texts[4], pergunta);
  EXPECT_EQ(descricaoNaTela(), QStringLiteral("BETA NOVA"));
  respostas.answerQuestionsWith(QMessageBox::Yes);
  EXPECT_TRUE(form().close());
  ASSERT_EQ(respostas.texts.size(), 7);
  EXPECT_EQ(respostas.texts[6], pergunta);
  EXPECT_FALSE(componentes().isOpen());
  EXPECT_TRUE(falhasAoRelator.isEmpty());
}

}  // namespace

// Failures that are not a broken link still go to the crash reporter.
TEST_F(ProgramaLogado, AFailureThatIsNotALostConnectionStillGoesToTheGeneralHandling) {
  inicia();
  QList<std::exception_ptr> falhas;
  const TratadorFalhas anterior = defineTratadorFalhas([&](std::exception_ptr failure) { falhas << failure; });
  MessageBoxAnswerer respostas;
  executaProtegido([&] { dm().sqlcon1.executeDirect(QStringLiteral("select from nowhere")); });
  defineTratadorFalhas(anterior);
  ASSERT_EQ(falhas.size(), 1);
  EXPECT_TRUE(respostas.texts.isEmpty());
  try {
    std::rethrow_exception(falhas[0]);
  } catch (const EDatabaseError &failure) {
    EXPECT_FALSE(failure.connectionLost());
  }
}
