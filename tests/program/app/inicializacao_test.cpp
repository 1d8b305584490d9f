/*
 * Tests the program's start-up from a temporary folder holding a central database and a
 * VELDORIN.INI written by each test. `start` builds the program's objects from that folder, shows
 * the main window and waits for its activation, and then the test checks panels, connections,
 * timers and colours. `FailureRecorder` stands in for the general failure handling, so tests can
 * read what reached it. `MessageBoxAnswerer` collects and answers message boxes, and
 * `ProgramEndCatcher` lets a failed start-up surface as a `ProgramEnded` exception instead of
 * ending the test run. The last test checks that a failure thrown from a slot is shown and the
 * event loop keeps going.
 */
#include "src/app/inicializacao.h"

#include "src/app/login/nome_usuario.h"
#include "src/app/login/painel_login.h"
#include "src/app/tratamento_falhas.h"
#include "src/config/configuracao.h"
#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_navigator.h"
#include "src/platform/delphi_colour.h"
#include "src/platform/failures.h"
#include "src/platform/termination_signals.h"
#include "src/screen/painel_componentes.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/program_end_catcher.h"
#include "tests/support/temp_veldorin_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Settings lines are a label, an optional space and value, then CRLF; `kIp + "\r\n"` is a server
// line with no address, which the tests below pair with an open local `sqlcon1`.
const QByteArray kIp = configuracao::kRotuloIpServidor;
const QByteArray kCor = configuracao::kRotuloCorDeFundo;

// Captures what reaches the general failure handling while it lives.
class FailureRecorder {
 public:
  // The handler rethrows the `exception_ptr` only to reach the `std::exception` inside and keep
  // its `what()` text, decoded as UTF-8.
  FailureRecorder() {
    previous_ = defineTratadorFalhas([this](std::exception_ptr failure) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception &e) {
        messages << QString::fromUtf8(e.what());
      }
    });
  }
  // Restoring the handler saved at construction lets later tests, and any outer recorder, see the
  // handling they had before.
  ~FailureRecorder() { defineTratadorFalhas(previous_); }
  QStringList messages;

 private:
  TratadorFalhas previous_;
};

class StartUp : public ::testing::Test {
 protected:
  TempVeldorinFolder folder;

  void SetUp() override { folder.createCentralDatabase(); }

  // The file must exist before `criaObjetosDoPrograma`, which reads it while creating the objects.
  // Activation runs only after `show`, so waiting for `ativacaoFeita` keeps the checks from racing
  // it.
  std::unique_ptr<ObjetosDoPrograma> start(const QByteArray &ini) {
    folder.writeFile(QStringLiteral("VELDORIN.INI"), ini);
    auto objetos = criaObjetosDoPrograma(folder.path());
    objetos->FormCadCaps.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return objetos->FormCadCaps.ativacaoFeita(); }));
    return objetos;
  }
};

}  // namespace

TEST_F(StartUp, WindowWaitsForLoginWithOnlyTheLoginPanel) {
  auto objetos = start(kIp + "\r\n");
  TFormCadCaps &form = objetos->FormCadCaps;
  TPainelComponentes &painel = *form.PainelComponentes;

  EXPECT_EQ(form.windowTitle(), QStringLiteral("  Cadastro de Embalagens"));
  EXPECT_EQ(form.size(), QSize(800, 600));
  EXPECT_TRUE(objetos->DM.sqlcon1.isOpen());
  EXPECT_TRUE(objetos->DM2.SQLConnection1.isOpen());
  EXPECT_FALSE(objetos->DM.SQLConnection1.isOpen());  // the tutorial opens when first needed
  EXPECT_FALSE(objetos->Form2.isVisible());

  EXPECT_TRUE(form.PainelLogin->isVisible());
  EXPECT_EQ(form.PainelLogin->geometry(), QRect(152, 109, 331, 130));
  EXPECT_FALSE(painel.isVisible());
  EXPECT_EQ(form.PainelLogin->EditNome->text(), NomeUsuarioWindows().left(60));
  EXPECT_FALSE(painel.DBNavigator1->isEnabled());
  EXPECT_FALSE(painel.DBEdit1->isEnabled());
  for (QPushButton *b : {painel.BotFecharComp, painel.botgradecomp, painel.BotPesqcomp, painel.BitBtn1, painel.BitBtn6,
                         painel.BitBtnUltimaCompra})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(painel.DBEdit2->isEnabled());
  EXPECT_TRUE(painel.DBEdit4->isEnabled());
  EXPECT_TRUE(painel.DBEdit7->isEnabled());
  EXPECT_TRUE(form.Timer1->isActive());
  EXPECT_EQ(form.Timer1->interval(), 3000);
  EXPECT_EQ(form.Timer3->interval(), 2000);
  EXPECT_EQ(form.botaoEscape(), form.PainelLogin->BotCancSenha);
}

TEST_F(StartUp, ActivationOpensThePackagingItemsAndClosingClosesThem) {
  auto objetos = start(kIp + "\r\n");
  TDM &dm = objetos->DM;
  EXPECT_TRUE(dm.Componentes.isOpen());
  EXPECT_EQ(dm.Componentes.recordCount(), 0);
  // Two items go in but the refreshed count is 1, so the open list holds only some of `COMPONEN`:
  // here the 'EMB' row is counted and the 'MP' row is not.
  dm.sqlcon1.executeDirect(
      QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000001', 'Pote', 'EMB')"));
  dm.sqlcon1.executeDirect(
      QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000002', 'Acido', 'MP')"));
  dm.Componentes.refresh();
  EXPECT_EQ(dm.Componentes.recordCount(), 1);
  objetos->FormCadCaps.close();
  // Closing the window is what closes the list, so the dataset's state follows the window's life.
  EXPECT_FALSE(dm.Componentes.isOpen());
}

TEST_F(StartUp, FailedActivationShowsNeitherPanel) {
  FailureRecorder failures;
  {
    fb::Connection connection;
    connection.parameters().database = folder.centralDatabase();
    connection.open();
    connection.executeDirect(QStringLiteral("drop table COMPONEN"));
  }
  auto objetos = start(kIp + "\r\n");
  // Activation's query on the dropped table fails once into the failure handling, and neither
  // panel is then shown.
  ASSERT_EQ(failures.messages.size(), 1);
  EXPECT_TRUE(failures.messages[0].contains(QStringLiteral("COMPONEN")));
  EXPECT_FALSE(objetos->FormCadCaps.PainelLogin->isVisible());
  EXPECT_FALSE(objetos->FormCadCaps.PainelComponentes->isVisible());
}

TEST_F(StartUp, QualityTestsRefreshFailsQuietlyWhileTheListIsClosed) {
  MessageBoxAnswerer answerer;
  FailureRecorder failures;
  auto objetos = start(kIp + "\r\n");
  QTimer &timer1 = *objetos->FormCadCaps.Timer1;
  int ticks = 0;
  QObject::connect(&timer1, &QTimer::timeout, [&] { ++ticks; });
  timer1.setInterval(0);  // the three-second refresh, ticking without the wait
  // Three ticks with `Ensaios` closed must produce no box and no recorded failure.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));
  EXPECT_FALSE(objetos->DM.Ensaios.isOpen());
  EXPECT_TRUE(answerer.texts.isEmpty());
  EXPECT_TRUE(failures.messages.isEmpty());
}

TEST_F(StartUp, ColourComesFromTheSettingsOrIsTheButtonFace) {
  struct Case {
    QByteArray ini;
    QColor colour;
  };
  // 15793151 is 0xF0FBFF; the expected colour reads its low byte as red (FF), then green (FB),
  // then blue (F0).
  const Case cases[] = {
      {kIp + "\r\n", colourFromCode(configuracao::clBtnFace)},
      {kCor + " 15793151\r\n" + kIp + "\r\n", QColor(0xFF, 0xFB, 0xF0)},
  };
  for (const Case &c : cases) {
    auto objetos = start(c.ini);
    EXPECT_EQ(objetos->FormCadCaps.palette().color(QPalette::Window), c.colour);
    EXPECT_EQ(objetos->FormCadCaps.PainelComponentes->palette().color(QPalette::Window), c.colour);
  }
}

TEST_F(StartUp, ActivationRunsOnceWhateverActivatesTheWindowAgain) {
  auto objetos = start(kIp + "\r\n");
  TFormCadCaps &form = objetos->FormCadCaps;
  form.PainelLogin->EditNome->setText(QStringLiteral("MARIA"));
  {
    MessageBoxAnswerer answerer;
    // A box opening and closing takes activation away from the window and gives it back. The hide
    // and show below do the same, and the name typed before is kept, so activation did not refill
    // it.
    QTimer::singleShot(0, [] { QMessageBox::information(nullptr, QStringLiteral("t"), QStringLiteral("x")); });
    QTest::qWait(100);
    ASSERT_EQ(answerer.texts.size(), 1);
  }
  form.hide();
  form.show();
  form.activateWindow();
  QTest::qWait(50);
  EXPECT_EQ(form.PainelLogin->EditNome->text(), QStringLiteral("MARIA"));
}

TEST_F(StartUp, EscapeOnTheLoginPanelEndsTheProgram) {
  auto objetos = start(kIp + "\r\n");
  TFormCadCaps &form = objetos->FormCadCaps;
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
  // Escape goes to the escape button, the login panel's `BotCancSenha`, which hides the window and
  // with it the panel.
  QTest::keyClick(form.PainelLogin->EditNome, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.PainelLogin->isVisible());
}

TEST_F(StartUp, TerminationSignalClosesTheWindowTheOrdinaryWay) {
  auto objetos = start(kIp + "\r\n");
  TFormCadCaps &form = objetos->FormCadCaps;
  // With the handler set, SIGTERM is turned into an ordinary close that runs through the event
  // loop, so the wait below is needed.
  closeOnTerminationSignals(&form);
  ASSERT_TRUE(form.isVisible());
  ::raise(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
}

TEST_F(StartUp, BadColourGoesToTheFailureHandlingAndTheStartUpGoesOn) {
  FailureRecorder failures;
  // The colour fails to parse, the failure goes to the handler, and reading stops there, so the
  // server line that follows is never applied.
  auto objetos = start(kCor + " cinza\r\n" + kIp + " 10.9.9.9\r\n");
  ASSERT_EQ(failures.messages.size(), 1);
  EXPECT_EQ(failures.messages[0], QStringLiteral("'cinza' is not a valid integer value"));
  // The server line after the colour was never read, so the local database was used.
  EXPECT_EQ(objetos->FormCadCaps.config.IpServidor, QString());
  EXPECT_TRUE(objetos->DM.sqlcon1.isOpen());
}

TEST_F(StartUp, NoSettingsFileEndsBeforeAnyConnection) {
  ProgramEndCatcher catcher;
  MessageBoxAnswerer answerer;
  // Without VELDORIN.INI a message box is shown and the program ends; the catcher turns that end
  // into `ProgramEnded`.
  EXPECT_THROW(criaObjetosDoPrograma(folder.path() + QStringLiteral("sem-ini/")), ProgramEnded);
  ASSERT_EQ(answerer.texts.size(), 1);
  EXPECT_TRUE(answerer.texts[0].startsWith(QStringLiteral("Arquivo VELDORIN.INI não encontrado.")));
}

TEST_F(StartUp, UnreachableDatabaseEndsAfterItsMessage) {
  ProgramEndCatcher catcher;
  MessageBoxAnswerer answerer;
  // The connection cannot be made to this address, and the message quotes the setting as "Ip:
  // <value>".
  folder.writeFile(QStringLiteral("VELDORIN.INI"), kIp + " 127.0.0.1/1\r\n");
  EXPECT_THROW(criaObjetosDoPrograma(folder.path()), ProgramEnded);
  ASSERT_EQ(answerer.texts.size(), 1);
  EXPECT_TRUE(answerer.texts[0].contains(QStringLiteral("\"Ip: 127.0.0.1/1\"")));
}

TEST_F(StartUp, QualityTestsTickWhileTheConnectionMessageIsShownChangesNothing) {
  // The box stays open until the refresh timer, which runs from the window's
  // creation on, has ticked under it at least once.
  ProgramEndCatcher catcher;
  MessageBoxAnswerer answerer;
  int ticks = 0;
  // The predicate runs while the box is up. The `interval() != 0` check hooks each `Timer1` only
  // once, and the box is answered as soon as a tick has arrived.
  answerer.answerWhen([&](QMessageBox *) {
    for (QWidget *top : QApplication::topLevelWidgets()) {
      auto *timer1 = top->findChild<QTimer *>(QStringLiteral("Timer1"));
      if (timer1 && timer1->interval() != 0) {
        QObject::connect(timer1, &QTimer::timeout, [&] { ++ticks; });
        timer1->setInterval(0);
      }
    }
    return ticks > 0;
  });
  folder.writeFile(QStringLiteral("VELDORIN.INI"), kIp + " 127.0.0.1/1\r\n");
  EXPECT_THROW(criaObjetosDoPrograma(folder.path()), ProgramEnded);
  EXPECT_GT(ticks, 0);
  ASSERT_EQ(answerer.texts.size(), 1);
  EXPECT_TRUE(answerer.texts[0].contains(QStringLiteral("\"Ip: 127.0.0.1/1\"")));
}

TEST(FailureHandling, FailureEscapingAnEventHandlerIsShownAndTheLoopGoesOn) {
  MessageBoxAnswerer answerer;
  QPushButton button(QStringLiteral("falha"));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    // Only the first click throws, so a counted second click proves the event loop survived the
    // failure.
    if (++clicks == 1) throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(answerer.texts.size(), 1);
  EXPECT_EQ(answerer.texts[0], QStringLiteral("'x' is not a valid integer value"));
  EXPECT_EQ(answerer.titles[0], QStringLiteral("Cadastro de Embalagens"));
  QTest::mouseClick(&button, Qt::LeftButton);  // the loop went on: the next click arrives
  EXPECT_EQ(clicks, 2);
}
