/*
 * Checks that the component panel, editing one seeded row, refuses input it cannot store and keeps
 * the row as it was. SetUp seeds a row with cost 1, multiplier 2 and divisor 1, logs in with the
 * financial right and presses Edit. cola replaces an editor's whole text through the clipboard.
 * sai leaves the editor with Tab and returns the message boxes raised on the way. gravados reads
 * the stored row back as one pipe-joined line, so a test can show that nothing refused reached the
 * table.
 */
#include "tests/program/screen_panel/painel_logado.h"

#include <QClipboard>

class EntradaInvalida : public PainelLogado {
 protected:
  void SetUp() override {
    PainelLogado::SetUp();
    item(QStringLiteral("000001"), QStringLiteral("Pote"), QStringLiteral("1"), QStringLiteral("2"),
         QStringLiteral("1"));
    inicia(true);
    pressionaEditar();
  }
  void cola(QWidget *editor, const QString &texto) {
    QApplication::clipboard()->setText(texto);
    editor->setFocus(Qt::TabFocusReason);
    // Ctrl+A comes before Ctrl+V so the paste replaces the editor's text instead of being inserted
    // into it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  }
  // Leaves the editor with Tab; gives the messages shown on the way.
  QStringList sai(QWidget *editor) {
    // The list is cleared first so that only the boxes raised by this Tab are returned.
    caixas->texts.clear();
    QTest::keyClick(editor, Qt::Key_Tab);
    if (!caixas->texts.isEmpty()) reativa();
    return caixas->texts;
  }
  QStringList gravados() {
    return consulta(QStringLiteral(
        "select COMPONENTE || '|' || CUSTOUNITR || '|' || MULTIPLICADOR || '|' || DIVISORUNID || '|' || PRECOR as "
        "LINHA from COMPONEN"));
  }
};

TEST_F(EntradaInvalida, NumbersThatDoNotConvertAreRefusedAndTheRowKeepsItsValues) {
  struct Caso {
    TDBEdit *TPainelComponentes::*editor;
    QString colado;
    QChar separador;
  };
  // Each paste fails to convert in its own way under the separator set for it: 300 or 400 digits,
  // grouping marks such as the dot in "1.234,5" when the separator is a comma, an exponent, a
  // value past double range, a trailing unit or a non-digit character.
  const Caso casos[] = {
      {&TPainelComponentes::DBEdit2, QString(300, u'9'), u'.'},
      {&TPainelComponentes::DBEdit5, QStringLiteral("1.234,5"), u','},
      {&TPainelComponentes::DBEdit6, QStringLiteral("1,234.5"), u'.'},
      {&TPainelComponentes::DBEdit16, QStringLiteral("1e3"), u'.'},  // no exponent in a decimal column
      {&TPainelComponentes::DBEdit25, QStringLiteral("1e999"), u'.'},
      {&TPainelComponentes::DBEdit90, QString(400, u'9'), u'.'},
      {&TPainelComponentes::DBEdit7, QStringLiteral("5 ml"), u'.'},
      {&TPainelComponentes::DBEdit8, QStringLiteral("漢"), u'.'},
  };
  for (const Caso &c : casos) {
    TDBEdit *editor = painel().*c.editor;
    // The pasted text is cut to 12 characters in the trace so the long runs of nines stay
    // readable.
    SCOPED_TRACE(nome(editor).toStdString() + " " + c.colado.left(12).toStdString());
    componentes().setDecimalSeparator(c.separador);
    // Taken before the paste, because after the refusal Escape must bring both the editor's text
    // and the field back to this value.
    const QString antes = editor->field()->asString();
    cola(editor, c.colado);
    const QStringList mensagens = sai(editor);
    // ASSERT rather than EXPECT, because the next line indexes the first message.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_FALSE(mensagens[0].isEmpty());
    EXPECT_EQ(foco(), editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->text(), antes);
    EXPECT_EQ(editor->field()->asString(), antes);
  }
  painel().DBNavigator1->click(NavigateButton::Cancel);
  // The expected line holds the seeded values: cost 1, multiplier 2, divisor 1 and PRECOR 7 from
  // item(). This shows that no refused paste was written to the row.
  EXPECT_EQ(gravados(), QStringList{"Pote|1.00000000|2.00000000|1.00000000|7.00000000"});
}

TEST_F(EntradaInvalida, KeysThatMakeNoNumberAreRefused) {
  struct Caso {
    TDBEdit *TPainelComponentes::*editor;
    QChar separador;
    QString digitado, mostrado;
    const char16_t *coluna;
    QString gravado;
  };
  // Keys that cannot form a number are dropped as they are typed. "a1e3x" shows "1e3". The cost
  // column takes no exponent, so "1.234,5e" loses both the dot and the e and shows "1234,5". In
  // the stock columns an exponent is kept and stored as its value: 1e3 as 1000, 2,5E2 as 250.
  const Caso casos[] = {
      {&TPainelComponentes::DBEdit25, u'.', "a1e3x", "1e3", u"ESTOQUECRITICO", "1000"},
      {&TPainelComponentes::DBEdit90, u',', "2,5E2.", "2,5E2", u"ESTOQUEMAXIMO", "250"},
      {&TPainelComponentes::DBEdit2, u',', "1.234,5e", "1234,5", u"CUSTOUNITR", "1234,5"},
      {&TPainelComponentes::DBEdit6, u'.', "-2.5 €", "-2.5", u"DIVISORUNID", "-2.5"},
  };
  for (const Caso &c : casos) {
    TDBEdit *editor = painel().*c.editor;
    SCOPED_TRACE(nome(editor).toStdString());
    componentes().setDecimalSeparator(c.separador);
    editor->setFocus(Qt::TabFocusReason);
    // The editor was focused by Tab, and a QLineEdit selects all of its text then, so this
    // Backspace empties it before typing.
    QTest::keyClick(editor, Qt::Key_Backspace);
    digitaTexto(editor, c.digitado);
    EXPECT_EQ(editor->text(), c.mostrado);
    EXPECT_EQ(sai(editor), QStringList());
    EXPECT_EQ(componentes().fieldByName(c.coluna).asString(), c.gravado);
  }
}

TEST_F(EntradaInvalida, LongTextIsCutToItsColumnAndForeignCharactersNeverStored) {
  // Characters beyond Windows-1252 are refused as they are typed; a long
  // paste is cut to the column's width.
  QTest::keyClick(painel().DBEdit1, Qt::Key_End);
  // The Han character is refused as a key while the euro sign is kept, so the seeded "Pote"
  // becomes "Pote €".
  digitaTexto(painel().DBEdit1, QStringLiteral(" 漢€"));
  EXPECT_EQ(painel().DBEdit1->text(), QStringLiteral("Pote €"));
  cola(painel().DBEdit1, QString(300, u'y'));
  EXPECT_EQ(sai(painel().DBEdit1), QStringList());
  // The 300 pasted letters are cut to 70, the width the final char_length query also reads back.
  // The first letter comes out in upper case.
  EXPECT_EQ(painel().DBEdit1->text(), u'Y' + QString(69, u'y'));

  // Pasted, they are refused when the text is taken: the editor keeps them and the focus.
  for (QWidget *editor : {(QWidget *)painel().DBEdit4, (QWidget *)painel().DBMemo1, (QWidget *)painel().DBEdit3}) {
    SCOPED_TRACE(nome(editor).toStdString());
    cola(editor, QStringLiteral("Tampa 漢字"));
    EXPECT_EQ(sai(editor).size(), 1);
    EXPECT_EQ(foco(), editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    // Escape must leave no text waiting to be written, so the refused characters never reach the
    // field.
    EXPECT_FALSE(dynamic_cast<BoundEditor *>(editor)->hasPendingText());
  }

  cola(painel().DBEdit4, QString(300, u'z'));
  cola(painel().DBMemo1, QString(300, u'w'));  // the technical sheet takes what may be typed
  // Moving the focus away makes the memo give up its text, so the two fields can be read below.
  painel().DBEdit7->setFocus(Qt::TabFocusReason);
  // The 300-character pastes come out at 40 characters for EXCIPIENTE4 and 80 for FICHATECNICA.
  EXPECT_EQ(componentes().fieldByName(u"EXCIPIENTE4").asString(), QString(40, u'z'));
  EXPECT_EQ(componentes().fieldByName(u"FICHATECNICA").asString(), QString(80, u'w'));
  caixas->texts.clear();
  pressionaGravar();
  EXPECT_EQ(caixas->texts, QStringList());
  // The lengths 70, 40 and 80 show that each column stored the text at its cut length and that
  // posting raised no message.
  EXPECT_EQ(consulta(QStringLiteral("select char_length(COMPONENTE) || ' ' || char_length(EXCIPIENTE4) || ' ' || "
                                    "char_length(FICHATECNICA) as LINHA from COMPONEN")),
            QStringList{"70 40 80"});
}
