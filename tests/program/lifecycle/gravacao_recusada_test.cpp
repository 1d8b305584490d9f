/*
 * Checks what the program does when the database refuses or anticipates a post: a code taken
 * meanwhile, a row already stored by an earlier try, a trigger refusal, a row deleted elsewhere, a
 * code that cannot be mended, exhausted codes and tutorial pages. Another workstation is simulated
 * by writing straight to the database with componente, itemAssociado or sql after the program has
 * read its rows. A refused post shows one message: kRecusada, then the database's own text, then
 * kCorrija. It keeps the typed values and the Insert or Edit state, and leaves changeCount at
 * zero. The tests then check that later posts succeed without any new message.
 */
#include "src/data/schema/schema.h"
#include "tests/program/lifecycle/programa_logado.h"
#include "tests/support/message_box_answerer.h"

namespace {

// The fixed start and end around the database's own text; the exact-text checks join them with the
// expected database message.
const QString kRecusada = QStringLiteral("O banco de dados recusou a gravação:\n");
const QString kCorrija = QStringLiteral("\nCorrija os dados e grave de novo, ou cancele a alteração.");

}  // namespace

TEST_F(ProgramaLogado, CodeTakenByAnotherWorkstationMeanwhileGivesTheNewItemTheNextFreeCode) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  inicia();
  MessageBoxAnswerer respostas;
  componentes().insert();
  // The code is fixed at 000002 before the competing row arrives, so the post below is the one
  // that collides.
  ASSERT_EQ(componentes().fieldByName(u"CODIGO").asString(), QStringLiteral("000002"));
  componente(QStringLiteral("000002"), QStringLiteral("Da outra estacao"));  // between our insert and our post
  // An associated item under the taken code, so the list checked below proves the new item did not
  // inherit it.
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000002"));
  painel().DBEdit1->setText(QStringLiteral("Nosso pote"));
  componentes().post();

  // Never changed silently.
  EXPECT_EQ(respostas.texts,
            QStringList{"Item gravado com o código 000003, pois o código 000002 foi usado por outra estação."});
  EXPECT_EQ(componentesGravados(), QStringList({"000001 Alfa", "000002 Da outra estacao", "000003 Nosso pote"}));
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_EQ(componentes().recordCount(), 3);
  EXPECT_TRUE(dm().ItensAss.command.text().endsWith(QStringLiteral("'000003'")));
  // Now under 000003, the item shows none of the associated items stored under 000002.
  EXPECT_EQ(dm().ItensAss.recordCount(), 0);

  // Numbering simply continues at 000004, and no new message appears.
  incluiEGrava(QStringLiteral("Depois"));
  EXPECT_EQ(componentesGravados().last(), QStringLiteral("000004 Depois"));
  EXPECT_EQ(respostas.texts.size(), 1);
}

// A new item found already stored under its code with its own description
// (an earlier try whose answer a broken link lost) is not stored twice.
TEST_F(ProgramaLogado, ANewItemAlreadyStoredUnderItsCodeIsNotStoredAgainUnderAnother) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  inicia();
  MessageBoxAnswerer respostas;
  componentes().insert();
  ASSERT_EQ(componentes().fieldByName(u"CODIGO").asString(), QStringLiteral("000002"));
  // The same code with the same description, as an earlier try would have stored it.
  componente(QStringLiteral("000002"), QStringLiteral("Pote novo"));
  painel().DBEdit1->setText(QStringLiteral("Pote novo"));
  componentes().post();

  // No message is shown: the stored row is taken as the item's own.
  EXPECT_TRUE(respostas.texts.isEmpty());
  EXPECT_EQ(componentesGravados(), QStringList({"000001 Alfa", "000002 Pote novo"}));
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_EQ(componentes().state(), ds::DataSetState::Browse);
  EXPECT_EQ(componentes().fieldByName(u"CODIGO").asString(), QStringLiteral("000002"));
  // Two rows, so the item was not stored a second time under 000003.
  EXPECT_EQ(componentes().recordCount(), 2);
}

// The list is ordered by description: after the re-read the cursor and the
// associated items are the stored item's, wherever it sorts.
TEST_F(ProgramaLogado, AfterStoringTheCursorAndTheAssociatedItemsAreTheStoredItems) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  componente(QStringLiteral("000002"), QStringLiteral("Beta"));
  componente(QStringLiteral("000003"), QStringLiteral("Gama"));
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000001"));
  inicia();
  MessageBoxAnswerer respostas;
  // The cursor sits on Alfa, the item that has an associated item, while the new one is inserted.
  componentes().first();
  incluiEGrava(QStringLiteral("Zeta"));  // inserted before Alfa, sorts last

  EXPECT_EQ(componentes().fieldByName(u"COMPONENTE").asString().toUpper(), QStringLiteral("ZETA"));
  EXPECT_EQ(componentes().fieldByName(u"CODIGO").asString(), QStringLiteral("000004"));
  // Record number 4 means the cursor followed the stored item to the end of the list.
  EXPECT_EQ(componentes().recordNumber(), 4);
  EXPECT_TRUE(dm().ItensAss.command.text().endsWith(QStringLiteral("'000004'")));
  // None of Alfa's associated items are shown for the new item.
  EXPECT_EQ(dm().ItensAss.recordCount(), 0);
  EXPECT_TRUE(respostas.texts.isEmpty());
}

// What the user typed is never thrown away: it comes back to be corrected
// or cancelled, and nothing of it is left in the way of later posts.
TEST_F(ProgramaLogado, ARefusedChangeComesBackAsTypedAndLaterPostsWork) {
  sql(QStringLiteral("create exception E_DESCRICAO 'Descricao recusada pela farmacia'"));
  // The trigger refuses any description that starts with PROIBIDO, in any case, on both insert and
  // update.
  sql(
      QStringLiteral("create trigger T_DESCRICAO for COMPONEN before insert or update as begin "
                     "if (upper(NEW.COMPONENTE) starting with 'PROIBIDO') then exception E_DESCRICAO; end"));
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  inicia();
  MessageBoxAnswerer respostas;
  componentes().first();
  componentes().edit();
  painel().DBEdit1->setText(QStringLiteral("Proibido"));
  componentes().post();

  // Exactly one message for the refusal.
  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].startsWith(kRecusada)) << respostas.texts[0].toStdString();
  EXPECT_TRUE(respostas.texts[0].contains(QStringLiteral("Descricao recusada pela farmacia")));
  EXPECT_TRUE(respostas.texts[0].endsWith(kCorrija));
  // The refusal leaves the user editing the typed value in the edit layout, with nothing pending
  // in the dataset and the stored row untouched.
  EXPECT_EQ(componentes().state(), ds::DataSetState::Edit);
  EXPECT_TRUE(
      componentes().fieldByName(u"COMPONENTE").asString().startsWith(QStringLiteral("PROIBIDO"), Qt::CaseInsensitive));
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_TRUE(layoutEdicao());
  EXPECT_EQ(componentesGravados(), QStringList{"000001 Alfa"});

  // Correcting the text and posting again stores it, and no second message is shown.
  painel().DBEdit1->setText(QStringLiteral("Permitido"));
  componentes().post();
  EXPECT_EQ(respostas.texts.size(), 1);
  EXPECT_EQ(componentes().state(), ds::DataSetState::Browse);
  EXPECT_EQ(componentesGravados().size(), 1);
  EXPECT_TRUE(componentesGravados()[0].startsWith(QStringLiteral("000001 PERMITIDO"), Qt::CaseInsensitive));
}

TEST_F(ProgramaLogado, ARefusedChangeOfAnItemGoneElsewhereCanBeCancelledAndLaterPostsWork) {
  struct Caso {
    const char *nome;
    std::function<void()> recusada;
    ds::DataSetState estado;  // after the refusal
  };
  // Two ways of finding that the row is gone: a change that is posted, and a deletion.
  const Caso casos[] = {
      {"item removed by another workstation while changed here",
       [&] {
         componentes().first();
         componentes().edit();
         // The row is deleted from the database between the edit and the post.
         sql(QStringLiteral("delete from COMPONEN where CODIGO = '000001'"));
         painel().DBEdit1->setText(QStringLiteral("Mudado"));
         componentes().post();
       },
       ds::DataSetState::Edit},
      {"item removed by another workstation before its removal here",
       [&] {
         itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000001"));
         componentes().first();
         // Deleted in the database before the program deletes it, so the program's own delete is
         // refused.
         sql(QStringLiteral("delete from COMPONEN where CODIGO = '000001'"));
         componentes().deleteRecord();
         // Its associated items went first and stay removed.
         EXPECT_TRUE(consulta(QStringLiteral("select SUBSTANCIA as LINHA from ITENSASS")).isEmpty());
       },
       ds::DataSetState::Browse},
  };
  inicia();
  for (const Caso &c : casos) {
    // Each case seeds 000001 again and refreshes, so the dataset holds it before the refusal.
    componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
    componentes().refresh();
    MessageBoxAnswerer respostas;
    c.recusada();
    EXPECT_EQ(respostas.texts,
              QStringList{kRecusada + QStringLiteral("Record not found or changed by another user") + kCorrija})
        << c.nome;
    EXPECT_EQ(componentes().changeCount(), 0) << c.nome;
    // The change case stays in Edit, while the refused delete goes back to Browse.
    EXPECT_EQ(componentes().state(), c.estado) << c.nome;
    componentes().cancel();

    // With the table empty, the new item takes 000001 again and is stored without a message.
    incluiEGrava(QStringLiteral("Depois"));
    EXPECT_EQ(respostas.texts.size(), 1) << c.nome;
    EXPECT_EQ(componentesGravados(), QStringList{"000001 Depois"}) << c.nome;
    EXPECT_FALSE(componentes().locate(u"CODIGO", QStringLiteral("999999"))) << c.nome;
    // Empties the table and refreshes, so the next case starts from nothing.
    sql(QStringLiteral("delete from COMPONEN"));
    componentes().refresh();
  }
}

// A move or a re-read whose post comes back refused leaves the cursor on
// the refused item: nothing of it lands on another one.
TEST_F(ProgramaLogado, AMoveOrReReadWhosePostIsRefusedStaysOnTheRefusedItem) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  componente(QStringLiteral("000002"), QStringLiteral("Beta"));
  componente(QStringLiteral("000003"), QStringLiteral("Gama"));
  inicia();
  MessageBoxAnswerer respostas;
  componentes().first();
  componentes().edit();
  // The row under edit is gone, so every post that an operation attempts is refused.
  sql(QStringLiteral("delete from COMPONEN where CODIGO = '000001'"));
  painel().DBEdit1->setText(QStringLiteral("Mudado"));
  // Each operation has to post the pending change before it can act.
  const std::pair<const char *, std::function<void()>> operacoes[] = {
      {"next", [&] { painel().DBNavigator1->click(NavigateButton::Next); }},
      {"last", [&] { componentes().last(); }},
      {"locate", [&] { componentes().locate(u"CODIGO", QStringLiteral("000003")); }},
      {"insert", [&] { componentes().insert(); }},
      {"refresh", [&] { componentes().refresh(); }},
  };
  int recusas = 0;
  for (const auto &[nome, operacao] : operacoes) {
    SCOPED_TRACE(nome);
    operacao();
    // Each refusal adds exactly one message.
    EXPECT_EQ(respostas.texts.size(), ++recusas);
    EXPECT_EQ(componentes().state(), ds::DataSetState::Edit);
    // The cursor stays on the first record, 000001, after every operation.
    EXPECT_EQ(componentes().recordNumber(), 1);
    EXPECT_EQ(componentes().fieldByName(u"CODIGO").asString(), QStringLiteral("000001"));
  }
  // One more refused post, then cancel drops the change so that the cursor can move on.
  componentes().post();
  componentes().cancel();
  componentes().next();
  EXPECT_EQ(componentes().fieldByName(u"CODIGO").asString(), QStringLiteral("000002"));
  // 000001 is gone from the database; the other rows are untouched.
  EXPECT_EQ(componentesGravados(), QStringList({"000002 Beta", "000003 Gama"}));
  EXPECT_EQ(componentes().changeCount(), 0);
}

TEST_F(ProgramaLogado, CodeThatCannotBeMendedComesBackToBeCancelled) {
  componente(QStringLiteral("000005"), QStringLiteral("Alfa"));
  // ABC is the largest code and is not a number, so every new code comes out as 000001, which Beta
  // already holds.
  componente(QStringLiteral("ABC"), QStringLiteral("Sem numero"), QStringLiteral("MP"));
  componente(QStringLiteral("000001"), QStringLiteral("Beta"), QStringLiteral("MP"));
  inicia();
  MessageBoxAnswerer respostas;
  incluiEGrava(QStringLiteral("Pote"));  // the largest code is not a number: 000001 again, every time

  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].startsWith(kRecusada));
  // The database's primary or unique key refusal is passed through in the message.
  EXPECT_TRUE(respostas.texts[0].contains(QStringLiteral("PRIMARY or UNIQUE KEY")));
  EXPECT_EQ(componentes().changeCount(), 0);
  // The insert stays open with its typed description, ready to be cancelled.
  EXPECT_EQ(componentes().state(), ds::DataSetState::Insert);
  EXPECT_TRUE(
      componentes().fieldByName(u"COMPONENTE").asString().startsWith(QStringLiteral("POTE"), Qt::CaseInsensitive));
  componentes().cancel();
  // Only Alfa is listed, the one stored item outside group MP.
  EXPECT_EQ(componentes().recordCount(), 1);
  EXPECT_EQ(componentesGravados(), QStringList({"000001 Beta", "000005 Alfa", "ABC Sem numero"}));
}

TEST_F(ProgramaLogado, NoNewItemOnceTheSixDigitCodesAreUsedUp) {
  componente(QStringLiteral("999999"), QStringLiteral("Ultimo"));
  inicia();
  MessageBoxAnswerer respostas;
  // The insert is refused with a message before the dataset leaves Browse.
  componentes().insert();
  EXPECT_EQ(respostas.texts, QStringList{"Todos os códigos de 000001 a 999999 já foram usados. Não é possível "
                                         "incluir outra embalagem."});
  EXPECT_EQ(componentes().state(), ds::DataSetState::Browse);
  EXPECT_EQ(componentes().recordCount(), 1);
  EXPECT_TRUE(layoutNavegacao());
}

TEST_F(ProgramaLogado, TutorialPagesAreStoredAtOnceAndARefusedPageComesBack) {
  fb::Connection tutorial;
  // A separate tutorial database, created in the test folder.
  tutorial.parameters().database = folder.path() + QStringLiteral("TUTORIAL.BD");
  schema::createTutorialDatabase(tutorial);
  inicia();
  ds::ClientDataSet &paginas = dm().Tutorial;
  // Restricts the dataset to the pages of one subject.
  dm().Tutorial.command.setText(QStringLiteral("select ASSUNTO, PAGINA, TEXTO from TUTORIAL where ASSUNTO = 'Custo'"));
  paginas.open();
  // Inserts and posts one page, which the program stores at once.
  const auto novaPagina = [&](int pagina) {
    paginas.insert();
    paginas.fieldByName(u"ASSUNTO").setAsString(QStringLiteral("Custo"));
    paginas.fieldByName(u"PAGINA").setAsInteger(pagina);
    paginas.fieldByName(u"TEXTO").setAsString(QStringLiteral("Texto %1").arg(pagina));
    paginas.post();
  };
  MessageBoxAnswerer respostas;
  novaPagina(1);
  // A second connection stores page 2 first, as another workstation would.
  tutorial.executeDirect(QStringLiteral("insert into TUTORIAL (ASSUNTO, PAGINA) values ('Custo', 2)"));
  novaPagina(2);  // taken by another workstation meanwhile
  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].startsWith(kRecusada));
  EXPECT_EQ(paginas.changeCount(), 0);
  EXPECT_EQ(paginas.state(), ds::DataSetState::Insert);
  // The refused page keeps its typed text.
  EXPECT_EQ(paginas.fieldByName(u"TEXTO").asString(), QStringLiteral("Texto 2"));
  paginas.cancel();
  novaPagina(3);
  EXPECT_EQ(respostas.texts.size(), 1);
  // Three rows after page 3 is stored: pages 1 and 3, plus the other connection's page 2.
  EXPECT_EQ(paginas.recordCount(), 3);
  paginas.close();
  tutorial.close();
}
