// The tutorial window on a real tutorial database, driven as a user would.
#include "src/data/dm.h"
#include "src/data/schema/schema.h"
#include "src/data_aware/db_memo.h"
#include "src/data_aware/db_text.h"
#include "src/help/ajuda.h"
#include "src/help/form2.h"
#include "src/platform/beep.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/temp_veldorin_folder.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Each test gets its own Veldorin folder, a fresh tutorial database and the help subject CUSTO
// FIXO; abre builds the data module and the window over it.
class Tutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    tutorial.parameters().database = folder.path() + QStringLiteral("TUTORIAL.BD");
    schema::createTutorialDatabase(tutorial);
    defineAssuntoAjuda(QStringLiteral("CUSTO FIXO"));
  }
  void TearDown() override {
    // The window is built on the data module, so it is released first, and the connection is
    // closed last.
    janela.reset();
    dm.reset();
    tutorial.close();
  }

  void pagina(const QString &assunto, int numero, const QString &texto) {
    // Apostrophes in the subject are doubled so that subjects like D'AGUA stay inside the SQL
    // quotes.
    tutorial.executeDirect(QStringLiteral("insert into TUTORIAL (ASSUNTO, PAGINA, TEXTO) values ('%1', %2, '%3')")
                               .arg(QString(assunto).replace(u'\'', QStringLiteral("''")))
                               .arg(numero)
                               .arg(texto));
  }

  // The pages stored for a subject, as "number:text".
  QStringList paginas(const QString &assunto = QStringLiteral("CUSTO FIXO")) {
    // Reads straight from the database through its own query, independent of what the window
    // shows.
    ds::Query query(QStringLiteral("paginas"), tutorial);
    query.setSql(QStringLiteral("select PAGINA, TEXTO from TUTORIAL where ASSUNTO = '%1' order by PAGINA")
                     .arg(QString(assunto).replace(u'\'', QStringLiteral("''"))));
    query.open();
    QStringList lidas;
    for (; !query.atEnd(); query.next())
      lidas << query.fieldByName(u"PAGINA").asString() + u':' + query.fieldByName(u"TEXTO").asString();
    return lidas;
  }

  // A fresh window, shown as a request for help shows it (without blocking the test).
  TForm2 &abre() {
    // A new data module each time, so a second abre in one test starts from fresh datasets; show
    // is used instead of a modal run so the test keeps control.
    dm = std::make_unique<TDM>();
    janela = std::make_unique<TForm2>(*dm);
    janela->show();
    return *janela;
  }

  QString arquivoIni() const { return folder.path() + QStringLiteral("Tutorial.ini"); }
  QByteArray ini() const {
    QFile file(arquivoIni());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  void digita(const QString &texto) {
    janela->DBRichEdit1->setFocus();
    janela->DBRichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClicks(janela->DBRichEdit1, texto);
  }
  QString textoNaTela() const { return janela->DBRichEdit1->toPlainText(); }
  // The page number of the record the window's dataset is on.
  int paginaNaTela() const { return dm->Tutorial.fieldByName(u"PAGINA").asInteger(); }

  // Declared first because SetUp builds the database path from it.
  TempVeldorinFolder folder;
  fb::Connection tutorial;
  std::unique_ptr<TDM> dm;
  std::unique_ptr<TForm2> janela;
};

TEST_F(Tutorial, FirstShowingWritesTheDefaultFileAndOpensTheSubjectsFirstPageInEditMode) {
  // Page 2 is stored before page 1, yet the window opens on Primeira, so pages are taken in number
  // order.
  pagina(QStringLiteral("CUSTO FIXO"), 2, QStringLiteral("Segunda"));
  pagina(QStringLiteral("CUSTO FIXO"), 1, QStringLiteral("Primeira"));
  pagina(QStringLiteral("NAVEGADOR"), 1, QStringLiteral("Outro assunto"));
  TForm2 &janela = abre();
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("Manual do VELDORIN"));
  EXPECT_EQ(ini(), QByteArray("POSICAO E FORMATO DO TUTORIAL\r\n=============================\r\n"
                              "MARGEM SUPERIOR.......: 200\r\nMARGEM ESQUERDA.......: 300\r\n"
                              "ALTURA................: 272\r\nLARGURA...............: 513\r\n"));
  // Left 300, top 200, width 513 and height 272 come from the defaults just written.
  EXPECT_EQ(janela.pos(), QPoint(300, 200));
  EXPECT_EQ(janela.size(), QSize(513, 272));
  EXPECT_EQ(janela.DBEdit1->text(), QStringLiteral("CUSTO FIXO"));
  EXPECT_EQ(textoNaTela(), QStringLiteral("Primeira"));
  EXPECT_EQ(dm->Tutorial.state(), ds::DataSetState::Edit);
  EXPECT_TRUE(janela.BitBtn1->isEnabled());
  EXPECT_TRUE(janela.BitBtn2->isEnabled());
  EXPECT_FALSE(janela.Aviso->isVisible());
  EXPECT_EQ(janela.PopupMenu1->actions().size(), 2);
  EXPECT_EQ(janela.Incluirnovapgina1->text(), QStringLiteral("Incluir nova página"));
  EXPECT_EQ(janela.Excluirpginacorrente1->text(), QStringLiteral("Excluir página corrente"));

  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(textoNaTela(), QStringLiteral("Segunda"));
  QTest::mouseClick(janela.BitBtn1, Qt::LeftButton);  // the last page: nothing
  EXPECT_EQ(paginaNaTela(), 2);
  // BitBtn2 steps back.
  QTest::mouseClick(janela.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(textoNaTela(), QStringLiteral("Primeira"));
}

TEST_F(Tutorial, TheWindowComesBackWhereItWasLeftAndWritesItsPlaceOnClosing) {
  ASSERT_TRUE(QFile(arquivoIni()).open(QIODevice::WriteOnly));
  {
    QFile file(arquivoIni());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // MARGEM SUPERIOR appears twice and the later 040 wins, so the window opens at (70, 40); the
    // last line has no line break.
    file.write(
        "LARGURA...............: 600\r\nMARGEM SUPERIOR.......: 050\r\nxx\r\nMARGEM ESQUERDA.......: 070\r\n"
        "ALTURA................: 300\r\nMARGEM SUPERIOR.......: 040");
  }
  TForm2 &janela = abre();
  EXPECT_EQ(janela.pos(), QPoint(70, 40));
  EXPECT_EQ(janela.size(), QSize(600, 300));
  // A left margin of 85 is written on close as 085.
  janela.move(85, 40);
  ASSERT_TRUE(janela.close());
  EXPECT_TRUE(ini().contains("\r\nMARGEM ESQUERDA.......: 085\r\n")) << ini().toStdString();
  EXPECT_TRUE(ini().contains("\r\nLARGURA...............: 600\r\n"));
  EXPECT_EQ(paginas(), QStringList{"1:"});  // the empty first page is stored on closing
}

TEST_F(Tutorial, ASettingsFileThatCannotBeUsedStillOpensAndClosesTheWindow) {
  struct Caso {
    const char *nome;
    QByteArray conteudo;
    QPoint lugar;
    QSize tamanho;
  };
  const Caso casos[] = {
      {"huge and negative values: kept within the screen",
       "MARGEM SUPERIOR.......: -99999\r\n"
       "MARGEM ESQUERDA.......: 99999\r\nALTURA................: -5\r\nLARGURA...............: 99999\r\n",
       QPoint(300, 200), QSize()},
      {"garbage", "\x01\x02 lixo \xff\r\n", QPoint(300, 200), QSize(513, 272)},
  };
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    {
      QFile file(arquivoIni());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(caso.conteudo);
    }
    TForm2 &janela = abre();
    EXPECT_EQ(janela.pos(), caso.lugar);
    if (caso.tamanho.isValid()) {
      EXPECT_EQ(janela.size(), caso.tamanho);
    }
    // The text area still gets a positive height whatever size was read.
    EXPECT_GT(janela.DBRichEdit1->height(), 0);
    EXPECT_TRUE(janela.close());
  }
  // A folder where the file should be: the defaults, and closing still works.
  ASSERT_TRUE(QFile::remove(arquivoIni()));
  ASSERT_TRUE(QDir().mkpath(arquivoIni()));
  TForm2 &janela = abre();
  EXPECT_EQ(janela.size(), QSize(513, 272));
  EXPECT_TRUE(janela.close());
}

TEST_F(Tutorial, NewPagesTakeTheHighestNumberPlusOneAndDeletedNumbersAreNotReused) {
  pagina(QStringLiteral("CUSTO FIXO"), 1, QStringLiteral("Um"));
  TForm2 &janela = abre();
  // With a single page both step buttons start disabled, and adding a second page enables them.
  EXPECT_FALSE(janela.BitBtn1->isEnabled());
  EXPECT_FALSE(janela.BitBtn2->isEnabled());
  janela.Incluirnovapgina1->trigger();
  EXPECT_TRUE(janela.BitBtn1->isEnabled());
  EXPECT_TRUE(janela.BitBtn2->isEnabled());
  EXPECT_EQ(paginaNaTela(), 2);
  digita(QStringLiteral("Dois"));
  janela.Incluirnovapgina1->trigger();
  digita(QStringLiteral("Tres"));
  EXPECT_EQ(paginaNaTela(), 3);
  QTest::mouseClick(janela.BitBtn2, Qt::LeftButton);
  ASSERT_EQ(paginaNaTela(), 2);
  // Page 2 is deleted, and numbers 1 and 3 stay as they were.
  janela.Excluirpginacorrente1->trigger();  // no question
  EXPECT_EQ(paginas(), QStringList({"1:Um", "3:Tres"}));
  janela.Incluirnovapgina1->trigger();
  // The highest stored number is 3, so the new page is 4, not the freed 2.
  EXPECT_EQ(paginaNaTela(), 4);
  EXPECT_EQ(paginas(), QStringList({"1:Um", "3:Tres", "4:"}));
}

TEST_F(Tutorial, TypingPastTheLimitWarnsAndBeepsAndAPageIsNeverStoredCutUnseen) {
  pagina(QStringLiteral("CUSTO FIXO"), 1, QStringLiteral("Um"));
  TForm2 &janela = abre();
  MessageBoxAnswerer respostas;
  respostas.answerQuestionsWith(QMessageBox::No);
  janela.DBRichEdit1->setFocus();
  janela.DBRichEdit1->selectAll();
  // 999 letters plus a line break, which counts as two, make 1001; the tooltip shows this count
  // and it puts up the warning.
  QTest::keyClicks(janela.DBRichEdit1, QString(999, u'a'));
  QTest::keyClick(janela.DBRichEdit1, Qt::Key_Return);  // a line break counts as two
  EXPECT_EQ(janela.DBRichEdit1->toolTip(), QStringLiteral("1001"));
  EXPECT_TRUE(janela.Aviso->isVisible());
  const quint64 bipes = beepsSoFar();
  // Past the limit a key beeps.
  QTest::keyClick(janela.DBRichEdit1, Qt::Key_B);
  EXPECT_EQ(beepsSoFar(), bipes + 1);
  // The b was typed as well as beeped, giving 1002. The first backspace removes it and the second
  // removes the line break, which counts two, leaving 999.
  QTest::keyClick(janela.DBRichEdit1, Qt::Key_Backspace);
  QTest::keyClick(janela.DBRichEdit1, Qt::Key_Backspace);
  EXPECT_EQ(janela.DBRichEdit1->toolTip(), QStringLiteral("999"));
  EXPECT_FALSE(janela.Aviso->isVisible());
  // cd brings the count to 1001 again, so closing now has to ask.
  QTest::keyClicks(janela.DBRichEdit1, QStringLiteral("cd"));
  ASSERT_TRUE(janela.Aviso->isVisible());

  // Closing asks first: "Não" keeps the window, the text and the stored page.
  EXPECT_FALSE(janela.close());
  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].startsWith(QStringLiteral("Esta página passa de 1000 caracteres")));
  // 999 a's, then c and d: 1001 characters kept on screen.
  EXPECT_EQ(textoNaTela().size(), 1001);
  EXPECT_EQ(paginas(), QStringList{"1:Um"});
  // "Sim" stores the first 1000 characters, as the warning said.
  respostas.answerQuestionsWith(QMessageBox::Yes);
  // Yes stores the first 1000 characters, which are the 999 a's and the c.
  EXPECT_TRUE(janela.close());
  EXPECT_EQ(paginas(), QStringList{"1:" + QString(999, u'a') + u'c'});
}

TEST_F(Tutorial, APageTheDatabaseRefusesOnClosingStaysUnlessTheUserGivesItUp) {
  pagina(QStringLiteral("CUSTO FIXO"), 1, QStringLiteral("Um"));
  // The trigger raises E_PAGINA for any update whose text contains proibido, so saving the page on
  // close fails.
  tutorial.executeDirect(QStringLiteral("create exception E_PAGINA 'Pagina recusada'"));
  tutorial.executeDirect(
      QStringLiteral("create trigger T_PAGINA for TUTORIAL before update as begin "
                     "if (NEW.TEXTO containing 'proibido') then exception E_PAGINA; end"));
  TForm2 &janela = abre();
  MessageBoxAnswerer respostas;
  respostas.answerQuestionsWith(QMessageBox::No);
  digita(QStringLiteral(" proibido"));
  EXPECT_FALSE(janela.close());
  // Two messages appear: the server's refusal, then the question whether to close and lose the
  // text; answering No keeps the window and what was typed.
  ASSERT_EQ(respostas.texts.size(), 2);
  EXPECT_TRUE(respostas.texts[0].contains(QStringLiteral("Pagina recusada")));
  EXPECT_EQ(respostas.texts[1],
            QStringLiteral("A página não foi gravada. Fechar assim mesmo e perder o que foi digitado?"));
  EXPECT_EQ(textoNaTela(), QStringLiteral("Um proibido"));
  respostas.answerQuestionsWith(QMessageBox::Yes);
  EXPECT_TRUE(janela.close());
  // Closing with Yes drops the typed text, and the stored page is unchanged.
  EXPECT_EQ(paginas(), QStringList{"1:Um"});
}

TEST_F(Tutorial, ASubjectWithAnApostropheAndASubjectWhosePagesWereAllDeletedStillWork) {
  // A subject that holds an apostrophe.
  defineAssuntoAjuda(QStringLiteral("D'AGUA"));
  pagina(AssuntoAjuda(), 1, QStringLiteral("Um"));
  TForm2 &janela = abre();
  EXPECT_EQ(textoNaTela(), QStringLiteral("Um"));
  // Deleting the only page leaves the subject with no pages at all.
  janela.Excluirpginacorrente1->trigger();
  EXPECT_EQ(paginas(AssuntoAjuda()), QStringList());
  // Typing into the emptied window makes a page with its subject and number.
  digita(QStringLiteral("Novo"));
  EXPECT_TRUE(janela.close());
  EXPECT_EQ(paginas(AssuntoAjuda()), QStringList{"1:Novo"});
}

TEST_F(Tutorial, EveryResizeLaysThePartsOutWithTheHalfWidthRoundedToEven) {
  struct Caso {
    QSize janela;
    QRect texto, titulo, anterior, proxima;
  };
  // The expected numbers follow one rule. Each button is half the window width, rounded half to
  // even, less 11, and the next button starts one pixel after the first ends. So 513 gives 256.5,
  // rounded to 256, for buttons 245 wide with the next at 248, while 515 gives 258 and 247. The
  // text area is 24 narrower than the window and 130 shorter, and the buttons sit 60 above the
  // bottom.
  const Caso casos[] = {
      {{513, 272}, {6, 64, 489, 142}, {6, 6, 489, 51}, {2, 212, 245, 21}, {248, 212, 245, 21}},
      {{515, 400}, {6, 64, 491, 270}, {6, 6, 491, 51}, {2, 340, 247, 21}, {250, 340, 247, 21}},
      {{600, 300}, {6, 64, 576, 170}, {6, 6, 576, 51}, {2, 240, 289, 21}, {292, 240, 289, 21}},
  };
  TForm2 &janela = abre();
  for (const Caso &caso : casos) {
    janela.resize(caso.janela);
    EXPECT_EQ(janela.DBRichEdit1->geometry(), caso.texto);
    EXPECT_EQ(janela.DBEdit1->geometry(), caso.titulo);
    EXPECT_EQ(janela.BitBtn2->geometry(), caso.anterior);
    EXPECT_EQ(janela.BitBtn1->geometry(), caso.proxima);
  }
  // The warning keeps a fixed place whatever the window size.
  EXPECT_EQ(janela.Aviso->geometry(), QRect(5, 4, 242, 173));
}

TEST_F(Tutorial, EachRequestOpensAFreshModalWindowReleasedOnClose) {
  pagina(QStringLiteral("CUSTO FIXO"), 1, QStringLiteral("Um"));
  TDM dados;
  QPointer<TForm2> aberta;
  // AbreAjuda runs the window modally, so the timer queued first finds the window and closes it.
  QTimer::singleShot(0, [&] {
    aberta = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
    if (aberta) aberta->close();
  });
  AbreAjuda(dados, nullptr);
  // The QPointer turns null once the window is deleted, so closing frees it.
  EXPECT_TRUE(aberta.isNull());  // released once closed
  // The settings file is written along the way too.
  EXPECT_TRUE(QFile::exists(arquivoIni()));
}

}  // namespace
