/*
 * Drives the login panel end to end on a program started by ProgramaNoLogin. Each test types into
 * the name and password boxes, presses OK or a key, and checks the collected message-box texts,
 * the session fields, the window title and which data sets stay open. Users added here are encoded
 * as the suite's register writes them, with access strings built so that chosen positions answer
 * to the name's first letter. Station rows are read back through the second attachment, so they
 * show what reached the database rather than the program's copy. Tests that reset objetos restart
 * the program before each case.
 */
#include "src/app/login/confirma_login.h"
#include "src/app/login/vincula_estacao.h"
#include "src/credential/credential_encoding.h"
#include "src/platform/ascii_case.h"
#include "src/platform/win1252.h"
#include "tests/program/login/programa_no_login.h"
#include "tests/support/program_end_catcher.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>

namespace {

// Prefix of the workstation lookup the program builds; tests append the upper-cased name with
// apostrophes doubled, then a closing quote.
const QString kSelectEstacoes = QStringLiteral(
    "Select ESTACAO, DATBASNAM, TIPO, ATCAIXA, ESVAZIAR, EMUSO, CAMINHOREQUISICAO, CAMINHOOM, CAMINHOECF, "
    "CAMINHOSEQUENCIAL1, CAMINHO2, ROTULO1, ROTULO2, ROTULO3, ROTULO4, ROTULO5, ROTULO6, USUARIO from ESTACOES "
    "where upper(USUARIO) = '");
// Shown when no work area is found, with the user name appended directly after the last space.
const QString kNaoIdentificada = QStringLiteral("Não foi identificada uma área de trabalho para o usuáro ");

// An access string that answers to `nome`'s first letter: every position
// granted up to `comprimento`, position 2 only when `programa`.
QString acessoPara(const QString &nome, int comprimento, bool programa) {
  // The first letter's single win1252 byte, read unsigned so that codes 128 to 255 stay positive
  // in the sum below.
  const int primeira = static_cast<unsigned char>(win1252::encode(nome).at(0));
  QByteArray acesso;
  // Position p holds the first code plus p plus one, wrapping at 256; without programa, position 2
  // gets one more and stops matching. For "Z" (90) with comprimento 1, the string is a single
  // character of code 92, and position 2 lies past its end.
  for (int p = 1; p <= comprimento; ++p) acesso += char((primeira + p + 1 + (p == 2 && !programa ? 1 : 0)) % 256);
  return win1252::decode(acesso);
}

class Login : public ProgramaNoLogin {
 protected:
  // A user row as the suite's own register writes it: encoded name and
  // password cut to the widths of their columns.
  void usuario(const QString &nome, const QString &senha, const QString &acesso) {
    // Name and password are upper-cased with maiusculasAZ before encoding, and the encodings are
    // cut to 30 and 12 characters. So, given the doubling noted in the cases below, a name over 15
    // characters or a password over 6 is stored cut and can no longer match.
    sql(QStringLiteral("insert into USUARIOS (USUARIO, SENHA, ACESSO) values ('%1', '%2', '%3')")
            .arg(CodificaCredencial(maiusculasAZ(nome)).left(30), CodificaCredencial(maiusculasAZ(senha)).left(12),
                 acesso));
  }
  void estacao(const QString &codigo, const QString &usuario, const QString &datbasnam) {
    // EMUSO starts at 'N', so a new station begins unmarked.
    sql(QStringLiteral("insert into ESTACOES (ESTACAO, USUARIO, DATBASNAM, EMUSO) values ('%1', '%2', '%3', 'N')")
            .arg(codigo, usuario, datbasnam));
  }
  QStringList linhaEstacao(const QString &codigo) {
    // A transaction on the second attachment reads the row as the database holds it, apart from
    // any data set of the program.
    fb::Transaction t(outraEstacao);
    // coalesce turns a null into '<null>', so a null column is told apart from an empty one.
    fb::ResultSet rows =
        t.select(QStringLiteral(
                     "select coalesce(EMUSO, '<null>'), coalesce(ATCAIXA, '<null>') from ESTACOES where ESTACAO = '") +
                 codigo + u'\'');
    // A station that does not exist gives an empty list.
    if (rows.rows.isEmpty()) return {};
    return {rows.rows[0][0].toString(), rows.rows[0][1].toString()};
  }
};

}  // namespace

// Every refused attempt must give exactly one message and leave the panel waiting. Focus goes to
// the box to correct, both boxes keep their text, Usuarios is closed and Componentes stays open.
TEST_F(Login, RefusedAttemptsKeepTheWindowWaitingForLogin) {
  usuario(QStringLiteral("MARIAAPARECIDAXY"), QStringLiteral("1234"), acessoPara(QStringLiteral("M"), 30, true));
  usuario(QStringLiteral("PAULO"), QStringLiteral("1234567"), acessoPara(QStringLiteral("P"), 30, true));
  usuario(QStringLiteral("ZECA"), QStringLiteral("zeca"), acessoPara(QStringLiteral("Z"), 1, true));
  inicia();

  // Where focus must land after a refusal: the name box for a missing or unauthorized user, the
  // password box for a wrong password.
  enum Foco { Nome, Senha };
  const struct {
    QString nome, senha, mensagem;
    Foco foco;
  } tentativas[] = {
      {QString(), QStringLiteral("1234"), QStringLiteral("Não foi informado o Nome do Usuário."), Nome},
      {QStringLiteral("xavier"), QStringLiteral("1234"), QStringLiteral("Usuário xavier não autorizado"), Nome},
      // 16 characters: 32 letters, the stored name keeps 30.
      {QStringLiteral("MARIAAPARECIDAXY"), QStringLiteral("1234"),
       QStringLiteral("Usuário MARIAAPARECIDAXY não autorizado"), Nome},
      // 7 characters: 14 letters, the stored password keeps 12.
      {QStringLiteral("PAULO"), QStringLiteral("1234567"), QStringLiteral("Senha incorreta. Tente novamente."), Senha},
      {QStringLiteral("maria"), QStringLiteral("4321"), QStringLiteral("Senha incorreta. Tente novamente."), Senha},
      {QStringLiteral("MARIA"), QString(), QStringLiteral("Senha incorreta. Tente novamente."), Senha},
      // No right at position 2, although the financial right is there.
      {QStringLiteral("pedro"), QStringLiteral("pedro"), QStringLiteral("Usuário pedro não autorizado"), Nome},
      // ANA's access string answers to A, not to B.
      {QStringLiteral("BEATRIZ"), QStringLiteral("bia"), QStringLiteral("Usuário BEATRIZ não autorizado"), Nome},
      // An access string of one character.
      {QStringLiteral("ZECA"), QStringLiteral("zeca"), QStringLiteral("Usuário ZECA não autorizado"), Nome},
  };
  for (const auto &t : tentativas) {
    SCOPED_TRACE(t.nome.toStdString() + " / " + t.senha.toStdString());
    EXPECT_EQ(entra(t.nome, t.senha), QStringList{t.mensagem});
    EXPECT_TRUE(aguardandoLogin());
    EXPECT_EQ(form().focusWidget(), t.foco == Nome ? login().EditNome : login().EditSenhaU);
    EXPECT_EQ(login().EditNome->text(), t.nome);
    EXPECT_EQ(login().EditSenhaU->text(), t.senha);
    EXPECT_FALSE(dm().Usuarios.isOpen());
    EXPECT_TRUE(dm().Componentes.isOpen());
  }
}

TEST_F(Login, EachAttemptSetsTheAccessAgainAndCutsTheName) {
  inicia();
  // PEDRO is refused, yet the financial flag, the name and the 30-character access string are
  // already in the session, so these are set before authorization is decided.
  entra(QStringLiteral("PEDRO"), QStringLiteral("pedro"));  // refused, but holds the financial right
  EXPECT_TRUE(form().sessao.AcessoFinanceiro);
  EXPECT_EQ(form().sessao.NomeUsuario, QStringLiteral("PEDRO"));
  EXPECT_EQ(form().sessao.AcessoUsuario.size(), 30);

  // A 70-character name: the message repeats it as typed, while NomeUsuario holds it upper-cased
  // and cut to 60.
  const QString longo = QString(70, u'a');
  EXPECT_EQ(entra(longo, QStringLiteral("1234")),
            QStringList{QStringLiteral("Usuário ") + longo + QStringLiteral(" não autorizado")});
  EXPECT_EQ(form().sessao.NomeUsuario, QString(60, u'A'));

  entra(QStringLiteral("joao"), QStringLiteral("JOAO"));
  ASSERT_TRUE(logado());
  // joao lacks the financial right, so false here shows the flag from PEDRO's attempt is set again
  // rather than carried over.
  EXPECT_FALSE(form().sessao.AcessoFinanceiro);
}

TEST_F(Login, DemoUsersLogIn) {
  // Fifteen characters and a six-character password encode to exactly 30 and 12, so nothing is
  // cut. The station row spells the name in mixed case and is still matched through
  // upper(USUARIO).
  usuario(QStringLiteral("MARIAAPARECIDAX"), QStringLiteral("123456"), acessoPara(QStringLiteral("M"), 24, true));
  estacao(QStringLiteral("09"), QStringLiteral("MariaAparecidaX"), QStringLiteral("Interfac09"));
  const struct {
    QString nome, senha, usuario, estacao;
    bool financeiro;
  } casos[] = {
      {QStringLiteral("maria"), QStringLiteral("1234"), QStringLiteral("MARIA"), QStringLiteral("01"), true},
      // Lower-case password; the workstation row says "joao".
      {QStringLiteral("JOAO"), QStringLiteral("joao"), QStringLiteral("JOAO"), QStringLiteral("02"), false},
      // Access string of 20 characters; workstation CX1.
      {QStringLiteral("carlos"), QStringLiteral("carlos"), QStringLiteral("CARLOS"), QStringLiteral("CX"), false},
      {QStringLiteral("Ana"), QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("04"), true},
      {QStringLiteral("josÉ"), QStringLiteral("jose"), QStringLiteral("JOSÉ"), QStringLiteral("06"), false},
      // An apostrophe, doubled in the statement; the row says "Sant'Ana".
      {QStringLiteral("sant'ana"), QStringLiteral("santa"), QStringLiteral("SANT'ANA"), QStringLiteral("07"), true},
      // The longest name and password that can be found.
      {QStringLiteral("mariaaparecidax"), QStringLiteral("123456"), QStringLiteral("MARIAAPARECIDAX"),
       QStringLiteral("09"), true},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.nome.toStdString());
    // Dropping objetos ends the previous program, so each case logs in on a fresh start.
    objetos.reset();
    inicia();
    EXPECT_EQ(entra(c.nome, c.senha), QStringList());
    EXPECT_TRUE(logado());
    EXPECT_EQ(form().windowTitle(), tituloLogado(c.usuario, c.estacao));
    const Sessao &s = form().sessao;
    EXPECT_EQ(s.NomeUsuario, c.usuario);
    EXPECT_EQ(s.UsuarioEstacao, c.usuario);
    EXPECT_EQ(s.CodigoEstacao, c.estacao);
    EXPECT_EQ(s.AcessoFinanceiro, c.financeiro);
    EXPECT_EQ(login().EditNome->text(), c.usuario);  // written back by the binding
    EXPECT_EQ(login().EditSenhaU->text(), QString());
    QString doubled = c.usuario;
    // The statement must end with the upper-cased name, each apostrophe doubled, and a closing
    // quote; SANT'ANA becomes 'SANT''ANA'.
    EXPECT_EQ(dm().Estacoes.command.text(), kSelectEstacoes + doubled.replace(u'\'', QStringLiteral("''")) + u'\'');
    // Both lookup tables are closed once the login has finished.
    EXPECT_FALSE(dm().Usuarios.isOpen());
    EXPECT_FALSE(dm().Estacoes.isOpen());
  }
}

TEST_F(Login, EnterMovesOnInTheNameBoxAndLogsInFromThePasswordBox) {
  inicia();
  ASSERT_EQ(form().focusWidget(), login().EditNome);
  login().EditNome->clear();
  QTest::keyClicks(login().EditNome, QStringLiteral("maria"));
  // Return in the name box only moves focus on: no message, and the panel still waits.
  QTest::keyClick(login().EditNome, Qt::Key_Return);
  EXPECT_EQ(caixas->texts, QStringList());
  EXPECT_TRUE(aguardandoLogin());
  EXPECT_EQ(form().focusWidget(), login().EditSenhaU);
  EXPECT_EQ(login().EditNome->text(), QStringLiteral("MARIA"));  // capitals when the box was left

  QTest::keyClicks(login().EditSenhaU, QStringLiteral("1234"));
  EXPECT_EQ(login().EditSenhaU->text(), QStringLiteral("1234"));
  QTest::keyClick(login().EditSenhaU, Qt::Key_Enter);  // the keypad's Enter, too
  EXPECT_EQ(caixas->texts, QStringList());
  EXPECT_TRUE(logado());
}

TEST_F(Login, CharactersOutsideWindows1252AreRefusedWhereTyped) {
  inicia();
  login().EditNome->clear();
  for (QChar c : QStringLiteral("JOSÉ€ł")) {  // typed as a keyboard layout would send them
    // Key code 0 with only text, so the box filters the character by whether win1252 can hold it.
    // ł cannot and is dropped; € can and is kept.
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(login().EditNome, &tecla);
  }
  EXPECT_EQ(login().EditNome->text(), QStringLiteral("JOSÉ€"));
}

TEST_F(Login, EscapeEndsTheProgramOnlyWhileTheLoginPanelIsShown) {
  inicia();
  entra(QStringLiteral("MARIA"), QStringLiteral("1234"));
  ASSERT_TRUE(logado());
  // After login, Escape in the first editor neither hides the window nor logs out; logado also
  // requires that no escape button is set.
  QTest::keyClick(form().PainelComponentes->DBEdit1, Qt::Key_Escape);
  EXPECT_TRUE(form().isVisible());
  EXPECT_TRUE(logado());

  objetos.reset();
  inicia();
  entra(QStringLiteral("MARIA"), QStringLiteral("4321"));
  ASSERT_TRUE(aguardandoLogin());
  // The refusal's message box took activation; waiting until the form is active again makes Escape
  // arrive as it would after a real box.
  form().activateWindow();  // back from the message box, as the window manager does
  ASSERT_TRUE(QTest::qWaitFor([&] { return form().isActiveWindow(); }));
  // While the login panel is shown, Escape acts as Cancela: the window and panel hide and
  // Componentes is closed.
  QTest::keyClick(login().EditSenhaU, Qt::Key_Escape);
  EXPECT_FALSE(form().isVisible());
  EXPECT_FALSE(login().isVisible());
  EXPECT_FALSE(dm().Componentes.isOpen());
}

TEST_F(Login, UserWithoutWorkstationIsToldSoAndTheProgramEnds) {
  inicia();
  // The catcher turns the program's end into a thrown ProgramEnded carrying the exit code;
  // reaching the next line means the program carried on.
  ProgramEndCatcher catcher;
  try {
    entra(QStringLiteral("lucia"), QStringLiteral("lucia"));
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnded &ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  // Two boxes in this order: the workstation lookup's own message, then the login's.
  EXPECT_EQ(caixas->texts, (QStringList{mensagemSemEstacao(QStringLiteral("LUCIA")), kNaoIdentificada + "LUCIA"}));
  EXPECT_EQ(form().sessao.CodigoEstacao, QString());
  // With no station bound, the title stays the waiting one.
  EXPECT_EQ(form().windowTitle(), QStringLiteral("  Cadastro de Embalagens"));
  EXPECT_FALSE(form().isVisible());
  EXPECT_FALSE(dm().Componentes.isOpen());
  EXPECT_FALSE(dm().Estacoes.isOpen());
}

TEST_F(Login, WorkstationWithoutWorkAreaEndsTheProgramAfterTheLoginsOwnMessage) {
  // The station row exists, but its work area is empty.
  sql(QStringLiteral("update ESTACOES set DATBASNAM = '' where ESTACAO = '01'"));
  inicia();
  ProgramEndCatcher catcher;
  EXPECT_THROW(entra(QStringLiteral("MARIA"), QStringLiteral("1234")), ProgramEnded);
  EXPECT_EQ(caixas->texts, QStringList{kNaoIdentificada + "MARIA"});
  // The title already names user and station, so it is set before the work area is checked, and
  // only the login's message follows.
  EXPECT_EQ(form().windowTitle(), tituloLogado(QStringLiteral("MARIA"), QStringLiteral("01")));
  EXPECT_FALSE(form().isVisible());
}

TEST_F(Login, UseMarkingStaysInTheProgramsCopy) {
  inicia();
  entra(QStringLiteral("MARIA"), QStringLiteral("1234"));
  ASSERT_TRUE(logado());
  // Before any marking, the stored row has EMUSO 'N' and ATCAIXA null.
  EXPECT_EQ(linhaEstacao(QStringLiteral("01")), (QStringList{QStringLiteral("N"), QStringLiteral("<null>")}));

  dm().Estacoes.command.setText(kSelectEstacoes + QStringLiteral("MARIA'"));
  dm().Estacoes.open();
  // A fixed moment makes the ATCAIXA text exact.
  marcaUsoDaEstacao(dm().Estacoes, QDateTime(QDate(2026, 12, 9), QTime(14, 5, 9)));
  EXPECT_EQ(dm().Estacoes.fieldByName(u"EMUSO").asString(), QStringLiteral("S"));
  EXPECT_EQ(dm().Estacoes.fieldByName(u"ATCAIXA").asString(), QStringLiteral("Ultima atividade: 09/12/26 14:05:09"));
  dm().Estacoes.close();
  // After close, the row read through the other attachment is unchanged, so the marking stayed in
  // the program's data set.
  EXPECT_EQ(linhaEstacao(QStringLiteral("01")), (QStringList{QStringLiteral("N"), QStringLiteral("<null>")}));
}

TEST_F(Login, RightClickOnEitherBoxSetsTheHelpSubject) {
  inicia();
  login().EditNome->setText(QStringLiteral("maria"));
  QSignalSpy assuntos(&login(), &TPainelLogin::assuntoAjudaDefinido);
  for (QLineEdit *box : {login().EditNome, login().EditSenhaU}) {
    // A mouse context-menu event at the same point for each box; the box's own edit menu must
    // appear, and the panel must report the help subject once per box.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &click);
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << "the box's standard edit menu";
    const QString menu = popup->actions().isEmpty() ? QString() : popup->actions().first()->text();
    // Closed before the next box, so the active popup found next belongs to that box.
    popup->close();
    EXPECT_FALSE(menu.isEmpty()) << "the box's standard edit menu";
  }
  ASSERT_EQ(assuntos.size(), 2);
  for (const auto &sinal : assuntos) EXPECT_EQ(sinal.at(0).toString(), QStringLiteral("IDENTIFICAÇÃO DO USUÁRIO"));
  EXPECT_TRUE(aguardandoLogin());
  EXPECT_EQ(login().EditNome->text(), QStringLiteral("maria"));  // the menu is no exit from the box
}

TEST_F(Login, PanelShowsPart13sControls) {
  inicia();
  TPainelLogin &p = login();
  EXPECT_EQ(p.geometry(), QRect(152, 109, 331, 130));
  const struct {
    const char *nome;
    QRect lugar;  // a label's size follows its text
    QString texto;
  } controles[] = {
      {"Panel48", QRect(0, 0, 331, 26), QStringLiteral("Identificação do Usuário")},
      {"Bevel10", QRect(10, 33, 234, 89), QString()},
      {"Label216", QRect(18, 51, 0, 0), QStringLiteral("Nome")},
      {"Label217", QRect(17, 82, 0, 0), QStringLiteral("Senha")},
      {"EditNome", QRect(63, 48, 166, 24), QString()},
      {"EditSenhaU", QRect(63, 80, 73, 24), QString()},
      {"BotOkSenha", QRect(250, 47, 69, 25), QStringLiteral("OK")},
      {"BotCancSenha", QRect(250, 76, 69, 25), QStringLiteral("Cancela")},
  };
  for (const auto &c : controles) {
    SCOPED_TRACE(c.nome);
    auto *w = p.findChild<QWidget *>(QString::fromLatin1(c.nome));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // A zero width in the table means only the position is checked.
    if (c.lugar.width() > 0)
      EXPECT_EQ(w->geometry(), c.lugar);
    else
      EXPECT_EQ(w->pos(), c.lugar.topLeft());
    if (auto *label = qobject_cast<QLabel *>(w)) {
      EXPECT_EQ(label->text(), c.texto);
    }
    if (auto *button = qobject_cast<QPushButton *>(w)) {
      EXPECT_EQ(button->text(), c.texto);
    }
    // Every control except the bevel uses bold Arial at 13 pixels.
    if (QByteArray(c.nome) != "Bevel10") {
      EXPECT_EQ(w->font().family(), QStringLiteral("Arial"));
      EXPECT_EQ(w->font().pixelSize(), 13);
      EXPECT_TRUE(w->font().bold());
    }
  }
  auto *titulo = p.findChild<QLabel *>(QStringLiteral("Panel48"));
  EXPECT_EQ(titulo->palette().color(QPalette::Window), QColor(0, 0, 128));
  EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(p.BotOkSenha->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
  EXPECT_EQ(p.BotCancSenha->palette().color(QPalette::ButtonText), QColor(Qt::red));

  EXPECT_EQ(p.EditSenhaU->echoMode(), QLineEdit::Password);
  // The masking character comes from the style hint and must be '#'.
  EXPECT_EQ(p.EditSenhaU->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, p.EditSenhaU), u'#');

  // The focus chain runs name, password, OK, Cancela.
  EXPECT_EQ(p.EditNome->nextInFocusChain(), p.EditSenhaU);
  EXPECT_EQ(p.EditSenhaU->nextInFocusChain(), p.BotOkSenha);
  EXPECT_EQ(p.BotOkSenha->nextInFocusChain(), p.BotCancSenha);
}
