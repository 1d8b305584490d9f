// Context help on the main window: which control sets which subject, and the
// menu "Ajuda" opening the tutorial on it.
#include "src/help/ajuda_contexto.h"

#include "src/app/login/painel_login.h"
#include "src/data/schema/schema.h"
#include "src/data_aware/db_memo.h"
#include "src/data_aware/db_text.h"
#include "src/firebird/transaction.h"
#include "src/help/ajuda.h"
#include "src/help/form2.h"
#include "tests/program/lifecycle/programa_logado.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

class AjudaDeContexto : public ProgramaLogado {
 protected:
  // Builds on the logged-in program. It adds a tutorial database with one page for CUSTO FIXO and
  // one component for the screen to show, then clears the help subject.
  void SetUp() override {
    ProgramaLogado::SetUp();
    fb::Connection tutorial;
    tutorial.parameters().database = folder.path() + QStringLiteral("TUTORIAL.BD");
    schema::createTutorialDatabase(tutorial);
    tutorial.executeDirect(
        QStringLiteral("insert into TUTORIAL (ASSUNTO, PAGINA, TEXTO) values ('CUSTO FIXO', 1, 'O custo fixo')"));
    tutorial.close();
    componente(QStringLiteral("000001"), QStringLiteral("Pote"));
    defineAssuntoAjuda({});
  }

  // Right-clicks the control as the window system does; returns the texts of
  // the menu that shows (none: no menu), after running `escolhe` on it.
  QStringList cliqueDireito(QWidget *controle, const std::function<void(QMenu *)> &escolhe = {}) {
    // The timer is queued before the event is sent. It fires either inside the menu's own event
    // loop, if the click opens one, or in processEvents below, and either way before itens is
    // returned.
    QStringList itens;
    QTimer::singleShot(0, [&] {
      // The shown menu is the active popup; if no menu appeared, the list stays empty.
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction *acao : menu->actions()) itens << acao->text();
      if (escolhe)
        escolhe(menu);
      else
        menu->close();
    });
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(2, 2), controle->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(controle, &evento);
    QApplication::processEvents();
    return itens;
  }

  // Looks the control up by object name on the main form, giving null when there is none.
  QWidget *controle(const char *nome) { return form().findChild<QWidget *>(QLatin1String(nome)); }
};

TEST_F(AjudaDeContexto, ARightClickSetsTheControlsSubjectBeforeItsMenu) {
  struct Caso {
    const char *controle;
    QString assunto;  // empty: the subject before stays
    bool menuAjuda;
  };
  const QString antes = QStringLiteral("ASSUNTO ANTERIOR");
  // The buttons are usable while browsing, the fields while editing.
  const Caso navegando[] = {
      {"DBNavigator1", QStringLiteral("NAVEGADOR"), true},
      {"BotPesqcomp", QStringLiteral("PESQUISAR"), true},
      {"botgradecomp", QStringLiteral("TABELA"), true},
      {"BotFecharComp", QStringLiteral("FECHAR - Cad. Matérias Primas"), true},
      {"BitBtn1", QString(), true},
      {"EditNome", QStringLiteral("IDENTIFICAÇÃO DO USUÁRIO"), false},
      {"EditSenhaU", QStringLiteral("IDENTIFICAÇÃO DO USUÁRIO"), false},
  };
  const Caso editando[] = {
      {"DBEdit1", QStringLiteral("MATÉRIAS PRIMAS ALOPÁTICAS - CAMPO DESCRIÇÃO"), true},
      {"DBEdit4", QStringLiteral("EMBALAGEM - DESCRIÇÃO ABREVIADA/FORMATADA"), true},
      {"DBEdit50", QStringLiteral("CÓDIGO"), true},
      {"DBEdit2", QStringLiteral("CUSTO UNITÁRIO R$"), true},
      {"DBEdit5", QStringLiteral("MULTIPLICADOR"), true},
      {"DBEditUnid", QStringLiteral("UNIDADE"), true},
      {"DBEdit6", QStringLiteral("DIVISOR DE UNIDADE"), true},
      {"DBEdit25", QStringLiteral("ESTOQUE MÍNIMO"), true},
      {"DBEdit90", QStringLiteral("ESTOQUE MÁXIMO"), true},
      {"DBEdit16", QStringLiteral("CUSTO FIXO"), true},
      {"DBEdit7", QStringLiteral("EMBALAGEM - VOLUME"), true},
      {"DBEdit3", QStringLiteral("EMBALAGEM - FORMA FARMACÊUTICA"), false},
      {"DBEdit8", QStringLiteral("VALOR UNITÁRIO DE VENDA"), false},
      {"Label357", QString(), true},
  };
  // Each case starts from a known subject, so an empty expected subject means the click left the
  // subject as it was.
  const auto confere = [&](const Caso &caso) {
    SCOPED_TRACE(caso.controle);
    QWidget *alvo = controle(caso.controle);
    ASSERT_NE(alvo, nullptr);
    // Shown so that the control has a place on screen for the click's global position.
    alvo->window()->show();
    ASSERT_TRUE(alvo->isEnabled());
    defineAssuntoAjuda(antes);
    const QStringList menu = cliqueDireito(alvo);
    EXPECT_EQ(AssuntoAjuda(), caso.assunto.isEmpty() ? antes : caso.assunto);
    if (caso.menuAjuda)
      EXPECT_EQ(menu, QStringList{"Ajuda"});
    else
      EXPECT_FALSE(menu.contains(QStringLiteral("Ajuda")));
  };
  inicia();
  form().sessao.AcessoFinanceiro = true;
  for (const Caso &caso : navegando) confere(caso);
  // The search text, while a search is typed.
  QTest::mouseClick(qobject_cast<QPushButton *>(controle("BotPesqcomp")), Qt::LeftButton);
  confere({"NomeComponente", QStringLiteral("PESQUISAR DESCRIÇÃO"), true});
  QTest::keyClick(controle("NomeComponente"), Qt::Key_Escape);
  // Editing the first record enables the data-aware fields that the second list checks.
  componentes().first();
  componentes().edit();
  for (const Caso &caso : editando) confere(caso);
}

TEST_F(AjudaDeContexto, AjudaOpensTheTutorialOnTheRightClickedFieldsSubject) {
  inicia();
  form().sessao.AcessoFinanceiro = true;
  componentes().edit();
  QString assuntoMostrado, paginaMostrada;
  // Choosing the first item opens the tutorial as a modal window, which blocks. The inner timer is
  // therefore queued before trigger so that it reads the subject and page and closes the window
  // from inside that window's loop.
  cliqueDireito(controle("DBEdit16"), [&](QMenu *menu) {
    QTimer::singleShot(0, [&] {
      auto *tutorial = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
      if (!tutorial) return;
      assuntoMostrado = tutorial->DBEdit1->text();
      paginaMostrada = tutorial->DBRichEdit1->toPlainText();
      tutorial->close();
    });
    menu->actions().constFirst()->trigger();
    menu->close();
  });
  EXPECT_EQ(assuntoMostrado, QStringLiteral("CUSTO FIXO"));
  EXPECT_EQ(paginaMostrada, QStringLiteral("O custo fixo"));
  EXPECT_EQ(AssuntoAjuda(), QStringLiteral("CUSTO FIXO"));  // opening the help leaves it
}

TEST_F(AjudaDeContexto, TheMainPanelsSubjectComesWithTheMouseOverItsFreeAreaAndWithTheFocusFromOutside) {
  inicia();
  defineAssuntoAjuda({});
  // A move over an area of the panel with no child control sets the main screen's subject.
  QMouseEvent movimento(QEvent::MouseMove, QPointF(700, 500), painel().mapToGlobal(QPointF(700, 500)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&painel(), &movimento);
  EXPECT_EQ(AssuntoAjuda(), AjudaContexto::kAssuntoTelaPrincipal);

  // From one field to another inside the panel: the subject stays.
  painel().DBEdit1->setFocus();
  // The subject is set after focus has reached DBEdit1, so only the move to DBEdit4 could change
  // it.
  defineAssuntoAjuda(QStringLiteral("CUSTO FIXO"));
  controle("DBEdit4")->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), controle("DBEdit4"));
  EXPECT_EQ(AssuntoAjuda(), QStringLiteral("CUSTO FIXO"));
  // From the login box, outside the panel, into it: the panel's subject.
  form().PainelLogin->show();
  // Focus starts in the login box, outside the panel, so entering DBEdit1 comes from outside.
  form().PainelLogin->EditNome->setFocus();
  painel().DBEdit1->setFocus();
  EXPECT_EQ(AssuntoAjuda(), AjudaContexto::kAssuntoTelaPrincipal);
}

TEST_F(AjudaDeContexto, HelpBeforeAnySubjectOpensTheTutorialOnTheEmptySubject) {
  inicia();
  defineAssuntoAjuda({});
  // Starts as a non-empty mark, so a window that never opened fails the check for the empty
  // subject.
  QString assuntoMostrado = QStringLiteral("nenhum");
  QTimer::singleShot(0, [&] {
    if (auto *tutorial = qobject_cast<TForm2 *>(QApplication::activeModalWidget())) {
      assuntoMostrado = tutorial->DBEdit1->text();
      tutorial->close();
    }
  });
  // The help menu item opens the tutorial modally, and the timer above reads it and closes it.
  form().Ajuda->ManualdeOperao1Click();
  EXPECT_EQ(assuntoMostrado, QString());
  // Pages need a subject: none was made for the empty one.
  fb::Connection tutorial;
  tutorial.parameters().database = folder.path() + QStringLiteral("TUTORIAL.BD");
  tutorial.open();
  fb::Transaction leitura(tutorial);
  // Still one page, the one added in SetUp.
  EXPECT_EQ(leitura.select(QStringLiteral("select count(*) from TUTORIAL")).rows[0][0].toString(), QStringLiteral("1"));
}

}  // namespace
