/*
 * Tests how the associated-items grid behaves when the database refuses a row: a trigger, a check
 * constraint, a second copy of an item, and text or numbers the columns cannot hold. SetUp adds
 * the exception, the trigger and the constraint through the other attachment, where each statement
 * is committed at once, and only then starts the program and opens the grid. Each test types into
 * the grid as the user does and compares the message boxes, the row's state and the stored rows.
 */
#include "tests/program/screen_itens/itens_logados.h"

namespace {
// Every refusal box starts with this text, followed by the server's reason.
const QString kRecusa = QStringLiteral("O banco de dados recusou a gravação:");
}  // namespace

class EntradaDeItens : public ItensLogados {
 protected:
  void SetUp() override {
    ItensLogados::SetUp();
    // The trigger refuses the description "Pote branco 50 g" on both insert and update, so
    // retrying the same row is refused again.
    sql(QStringLiteral("create exception ITEM_BLOQUEADO 'Item bloqueado pelo controle de qualidade'"));
    sql(
        QStringLiteral("create trigger ITENSASS_BLOQUEIO for ITENSASS before insert or update as begin "
                       "if (new.SUBSTANCIA = 'Pote branco 50 g') then exception ITEM_BLOQUEADO; end"));
    // Any quantity above 1000 is refused, for example the 5000 typed below.
    sql(QStringLiteral("alter table ITENSASS add constraint ITENSASS_ATE_MIL check (QUANTIDADE <= 1000)"));
    iniciaComRespostas();
    abreItens();
  }

  // True only when exactly one box was shown, so a second message from the same action fails the
  // check.
  bool recusadaCom(const QString &motivo) {
    return caixas->texts.size() == 1 && caixas->texts[0].startsWith(kRecusa) && caixas->texts[0].contains(motivo);
  }
};

TEST_F(EntradaDeItens, ARowTheServerRefusesStaysOnTheScreenAndTheOkKeepsThePanelOpen) {
  // A trigger refuses the description.
  digitaNaCelula(QStringLiteral("pote branco 50 g"));
  tecla(Qt::Key_Return);
  EXPECT_TRUE(recusadaCom(QStringLiteral("Item bloqueado pelo controle de qualidade")));
  EXPECT_EQ(lista().state(), ds::DataSetState::Insert);
  EXPECT_EQ(lista().fieldByName(u"SUBSTANCIA").asString(), QStringLiteral("Pote branco 50 g"));
  caixas->texts.clear();
  // "&OK" tries to store the row again, meets the same refusal and leaves the panel open.
  itens().BotFechaItens->click();
  EXPECT_TRUE(recusadaCom(QStringLiteral("Item bloqueado")));
  EXPECT_TRUE(itens().isVisible());
  EXPECT_EQ(lista().fieldByName(u"SUBSTANCIA").asString(), QStringLiteral("Pote branco 50 g"));
  EXPECT_TRUE(gravados().isEmpty());

  // Typed again, it is stored; a quantity the constraint refuses leaves the stored one as it was.
  caixas->texts.clear();
  // The description column of the first row is selected again so that the typing replaces the
  // refused text.
  grade()->setFocus();
  grade()->setCurrentIndex(grade()->model()->index(0, 0));
  digitaNaCelula(QStringLiteral("lacre"));
  tecla(Qt::Key_Tab);
  // "lacre" is the synonym of 000003, so the stored row carries that item's description, unit and
  // code, with no quantity yet.
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm|un|000003|")});
  // The row is still being edited, so the 5000 reaches the database only when "&OK" stores it.
  digitaNaCelula(QStringLiteral("5000"));
  itens().BotFechaItens->click();
  EXPECT_TRUE(recusadaCom(QStringLiteral("ITENSASS_ATE_MIL")));
  EXPECT_TRUE(itens().isVisible());
  EXPECT_EQ(lista().fieldByName(u"QUANTIDADE").asString(), QStringLiteral("5000"));
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm|un|000003|")});

  // The description was checked already: going back to the quantity stores nothing.
  caixas->texts.clear();
  grade()->setFocus();
  grade()->setCurrentIndex(grade()->model()->index(0, 0));
  // Moving from the description to the quantity without typing stores nothing and shows no box.
  grade()->setCurrentIndex(grade()->model()->index(0, 1));
  EXPECT_TRUE(caixas->texts.isEmpty());
  digitaNaCelula(QStringLiteral("5"));
  itens().BotFechaItens->click();
  EXPECT_FALSE(itens().isVisible());
  // The quantity 5 is stored and read back as 5.00.
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm|un|000003|5.00")});
  EXPECT_TRUE(caixas->texts.isEmpty());
}

TEST_F(EntradaDeItens, TheSameItemTwiceIsRefusedWithTheReasonAndTheFirstStays) {
  digitaNaCelula(QStringLiteral("lacre"));
  tecla(Qt::Key_Return);
  // Down on the last row appends a new one, giving two rows.
  tecla(Qt::Key_Down);  // a new row after the last
  ASSERT_EQ(grade()->model()->rowCount(), 2);
  grade()->setCurrentIndex(grade()->model()->index(1, 0));
  // The same description as the stored first row, so the store is refused and the new row stays in
  // Insert.
  digitaNaCelula(QStringLiteral("Tampa rosca 28 mm"));
  tecla(Qt::Key_Return);
  ASSERT_EQ(caixas->texts.size(), 1);
  EXPECT_TRUE(caixas->texts[0].startsWith(kRecusa));
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm|un|000003|")});
  EXPECT_EQ(lista().state(), ds::DataSetState::Insert);
}

TEST_F(EntradaDeItens, CharactersTheColumnsCannotHoldAreRefusedWhereTyped) {
  // The description column is Windows-1252, so the snowman cannot be stored and the row stays as
  // it was.
  digitaNaCelula(QStringLiteral("La☃cre"));  // a snowman is no Windows-1252 character
  tecla(Qt::Key_Tab);
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm|un|000003|")});
  // The box quotes "1..5": the letter is dropped as typed and the second separator fails the
  // conversion.
  digitaNaCelula(quantidade("x1..5"));  // letters never reach a number, a second separator fails it
  tecla(Qt::Key_Return);
  EXPECT_EQ(caixas->texts, QStringList{quantidade("'1..5' is not a valid floating point value")});
  // The field stays empty and the selection stays in the quantity column.
  EXPECT_TRUE(lista().fieldByName(u"QUANTIDADE").isNull());
  ASSERT_EQ(colunaSelecionada(), 1);
  caixas->texts.clear();
  // Fourteen whole digits, one more than the field holds.
  digitaNaCelula(quantidade("12345678901234.5"));  // more than 13 whole digits
  tecla(Qt::Key_Return);
  ASSERT_EQ(caixas->texts.size(), 1);
  EXPECT_TRUE(caixas->texts[0].startsWith(quantidade("12345678901234.5") +
                                          QStringLiteral(" is not a valid value for field 'QUANTIDADE'.")));
  // Closing stores nothing new: the description from before is still the only stored row.
  itens().BotFechaItens->click();
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm|un|000003|")});
}

TEST_F(EntradaDeItens, LeavingAnUntouchedNewRowDropsItWithoutComplaint) {
  // The panel is closed so that a stored row can be added and the list read again with it.
  itens().BotFechaItens->click();
  sql(QStringLiteral("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP, UNIDADE) values ('Lacre', '000001', 'un')"));
  componentes().first();
  abreItens();
  ASSERT_EQ(grade()->model()->rowCount(), 1);
  tecla(Qt::Key_Down);
  ASSERT_EQ(grade()->model()->rowCount(), 2);
  // Going back up from a new row nobody typed into drops it, with no box and no store.
  tecla(Qt::Key_Up);
  EXPECT_EQ(grade()->model()->rowCount(), 1);
  EXPECT_EQ(lista().state(), ds::DataSetState::Browse);
  EXPECT_TRUE(caixas->texts.isEmpty());
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Lacre|un||")});
}
