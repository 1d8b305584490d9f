/*
 * Checks how the sale price is derived and guarded. precoEmUnidades is tested directly: it gives
 * cost × multiplier ÷ divisor in units of 0.0001 with ties rounded to even, and it gives nullopt
 * when the result does not fit. The panel tests check that leaving cost, multiplier or divisor
 * recomputes PRECOR and zeroes PRECOUS. They also check that a cost below the minimum or a price
 * too large for its column is answered with a message and changes nothing, that the financial
 * right guards the price editors and the recalculation, and that recalculating all prices stores
 * every row that can take it. The Precos fixture's digita replaces an editor's text and leaves it
 * with Tab. precosGravados lists the stored prices, with -1 for null.
 */
#include "src/screen/formas/painel_forma_far.h"
#include "src/screen/precos/calcula_preco.h"
#include "src/screen/precos/preco_venda.h"
#include "tests/program/screen_panel/painel_logado.h"

#include <QAction>

namespace {

const QString kAcessoNegado = QStringLiteral(
    "Acesso negado. Você precisar ter permissão de acesso ao módulo financeiro para acessar este campo.");
const QString kCustoMinimo =
    QStringLiteral("Atenção: O Valor Unitário não pode ser menor que \"R$ 0.0001\",\rFavor Corrigir!");

}  // namespace

TEST(PrecoEmUnidades, FollowsTheExtendedPrecisionStepsAndTiesToEven) {
  struct Caso {
    double custo, multiplicador, divisor;
    std::int64_t unidades;  // of 0.0001
  };
  // For example, 2.5 × 3 ÷ 4 = 1.875, which is 18750 units. 1 ÷ 3 gives 3333 after truncation to
  // the unit. A divisor of 0 is treated as no division, so 2 × 3 gives 60000. 312.5 and 937.5 both
  // go to the even neighbour.
  const Caso casos[] = {
      {2.5, 3, 4, 18750},   {1, 1, 3, 3333}, {2, 3, 0, 60000},  // no division by 0
      {0.03125, 1, 1, 312},                                     // 312.5: ties go to the even unit
      {0.09375, 1, 1, 938},                                     // 937.5
      {0.00025, 1, 1, 3},  // 2.5000000000000000520 units, kept above the tie in extended precision
      {-2.5, 3, 4, -18750},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(precoEmUnidades(c.custo, c.multiplicador, c.divisor), c.unidades) << c.custo << " " << c.multiplicador;
  // 1e300 squared overflows a double. 1e15 × 1e15 = 1e30, which is 1e34 units and too large for
  // int64; both return nullopt.
  EXPECT_EQ(precoEmUnidades(1e300, 1e300, 1), std::nullopt);
  EXPECT_EQ(precoEmUnidades(1e15, 1e15, 1), std::nullopt);
}

class Precos : public PainelLogado {
 protected:
  // Types a text over the editor's own and leaves it with Tab.
  void digita(TDBEdit *editor, const QString &texto) {
    editor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A then Backspace empties the editor, so an empty case text leaves the field empty
    // instead of keeping the old value.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Tab);
  }
  QString campo(const char16_t *nome) { return componentes().fieldByName(nome).asString(); }
  QStringList precosGravados() {
    return consulta(
        QStringLiteral("select CODIGO || ' ' || coalesce(PRECOR, -1) || ' ' || coalesce(PRECOUS, -1) as "
                       "LINHA from COMPONEN order by CODIGO"));
  }
};

TEST_F(Precos, PriceComputedWhenCostMultiplierOrDivisorIsLeft) {
  struct Caso {
    QChar separador;
    QString custo, multiplicador, divisor, preco;
  };
  // An empty divisor acts like 0 and gives 2 × 3 = 6. An empty cost gives a price of 0. 0.03125
  // becomes 0.0312 and 0.00025 becomes 0.0003, following the unit rounding above.
  const Caso casos[] = {
      {u'.', "2.5", "3", "4", "1.875"},
      {u',', "2,5", "3", "4", "1,875"},
      {u'.', "1", "1", "3", "0.3333"},
      {u'.', "2", "3", "0", "6"},
      {u'.', "2", "3", "", "6"},
      {u'.', "0.03125", "1", "1", "0.0312"},
      {u'.', "0.00025", "1", "1", "0.0003"},
      {u'.', "", "3", "1", "0"},
  };
  item(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia(true);
  for (const Caso &c : casos) {
    SCOPED_TRACE((c.custo + u' ' + c.multiplicador + u' ' + c.divisor).toStdString());
    componentes().setDecimalSeparator(c.separador);
    pressionaEditar();
    digita(painel().DBEdit2, c.custo);
    digita(painel().DBEdit5, c.multiplicador);
    digita(painel().DBEdit6, c.divisor);
    EXPECT_EQ(campo(u"PRECOR"), c.preco);
    // PRECOUS is seeded as 5 but set to 0 each time the price is computed.
    EXPECT_EQ(campo(u"PRECOUS"), QStringLiteral("0"));
    EXPECT_EQ(painel().DBEdit8->text(), c.preco);
    pressionaGravar();
    EXPECT_EQ(caixas->texts, QStringList());
  }
  // The last case left the price at 0, and that is what was posted.
  EXPECT_EQ(precosGravados(), QStringList{"000001 0.00000000 0.00000000"});
}

TEST_F(Precos, CostBelowTheMinimumIsSentBackUncomputed) {
  item(QStringLiteral("000001"), QStringLiteral("Pote"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"));
  inicia(true);
  pressionaEditar();
  // 0.00009, 0 and -1 are all below 0.0001. Each one is answered, the focus goes back to the cost
  // editor and the seeded prices 7 and 5 stay.
  for (const QString &custo : {QStringLiteral("0.00009"), QStringLiteral("0"), QStringLiteral("-1")}) {
    SCOPED_TRACE(custo.toStdString());
    caixas->texts.clear();
    digita(painel().DBEdit2, custo);
    EXPECT_EQ(caixas->texts, QStringList{kCustoMinimo});
    reativa();
    EXPECT_EQ(foco(), painel().DBEdit2);
    EXPECT_EQ(campo(u"PRECOR"), QStringLiteral("7"));
    EXPECT_EQ(campo(u"PRECOUS"), QStringLiteral("5"));
  }
  caixas->texts.clear();
  digita(painel().DBEdit2, QStringLiteral("0.0001"));
  EXPECT_EQ(caixas->texts, QStringList());
  // 0.0001 is the lowest cost accepted: 0.0001 × 2 ÷ 1 = 0.0002.
  EXPECT_EQ(campo(u"PRECOR"), QStringLiteral("0.0002"));
}

TEST_F(Precos, PriceTooLargeForItsColumnIsAnsweredAndNothingChanges) {
  item(QStringLiteral("000001"), QStringLiteral("Pote"), QStringLiteral("9999999"), QStringLiteral("1"),
       QStringLiteral("1"));
  inicia(true);
  pressionaEditar();
  // 9999999 × 9999999 is about 1e14, too large for the price column, so the field keeps 7 and the
  // table is unchanged after Cancel.
  digita(painel().DBEdit5, QStringLiteral("9999999"));
  EXPECT_EQ(caixas->texts, QStringList{kPrecoForaDoLimite});
  EXPECT_EQ(campo(u"PRECOR"), QStringLiteral("7"));
  EXPECT_EQ(campo(u"PRECOUS"), QStringLiteral("5"));
  painel().DBNavigator1->click(NavigateButton::Cancel);
  EXPECT_EQ(precosGravados(), QStringList{"000001 7.00000000 5.00000000"});
}

TEST_F(Precos, GuardTurnsUsersWithoutTheFinancialRightAway) {
  struct Caso {
    TDBEdit *TPainelComponentes::*editor;
    TDBEdit *TPainelComponentes::*destino;
  };
  // Each guarded editor paired with the editor the focus is sent to when the user lacks the right:
  // the unit editor for the price fields, and DBEdit3 for the fixed cost.
  const Caso casos[] = {
      {&TPainelComponentes::DBEdit2, &TPainelComponentes::DBEditUnid},
      {&TPainelComponentes::DBEdit5, &TPainelComponentes::DBEditUnid},
      {&TPainelComponentes::DBEdit16, &TPainelComponentes::DBEdit3},
      {&TPainelComponentes::DBEdit8, &TPainelComponentes::DBEditUnid},
  };
  item(QStringLiteral("000001"), QStringLiteral("Pote"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"));
  for (const bool acesso : {false, true}) {
    inicia(acesso);
    pressionaEditar();
    for (const Caso &c : casos) {
      TDBEdit *editor = painel().*c.editor;
      SCOPED_TRACE(nome(editor).toStdString() + (acesso ? " with the right" : " without it"));
      caixas->texts.clear();
      // Starting from DBEdit7 makes the click a fresh entry into the guarded editor.
      painel().DBEdit7->setFocus(Qt::TabFocusReason);
      clica(editor);
      reativa();
      EXPECT_EQ(foco(), acesso ? editor : painel().*c.destino);
      EXPECT_EQ(caixas->texts, acesso ? QStringList() : QStringList{kAcessoNegado});
    }
    objetos.reset();
  }
}

TEST_F(Precos, EnteringTheMultiplierOrFixedCostHidesTheFormsPicker) {
  item(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia(true);
  pressionaEditar();
  for (TDBEdit *editor : {painel().DBEdit5, painel().DBEdit16}) {
    painel().PainelFormaFar->show();
    editor->setFocus(Qt::TabFocusReason);
    // Entering the multiplier or the fixed cost hides the forms picker even when it was shown just
    // before.
    EXPECT_FALSE(painel().PainelFormaFar->isVisible()) << nome(editor).toStdString();
  }
}

TEST_F(Precos, RecalculationStoresEveryPriceAndEndsOnTheLastItemInBrowseLayout) {
  // Rows chosen to cover each outcome: a normal price of 1.875, a blank description, a divisor of
  // 0 giving 6, a price too large and kept at 7, and a null divisor giving 1. PRECOUS stays 5 in
  // every row.
  item(QStringLiteral("000001"), QStringLiteral("Alfa"), QStringLiteral("2.5"), QStringLiteral("3"),
       QStringLiteral("4"));
  item(QStringLiteral("000002"), QStringLiteral(""), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"));
  item(QStringLiteral("000003"), QStringLiteral("Beta"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0"));
  item(QStringLiteral("000004"), QStringLiteral("Delta"), QStringLiteral("9999999"), QStringLiteral("9999999"),
       QStringLiteral("1"));
  item(QStringLiteral("000005"), QStringLiteral("Zeta"), QStringLiteral("1"), QStringLiteral("1"),
       QStringLiteral("null"));
  inicia(true);
  caixas->answerQuestionsWith(QMessageBox::Yes);
  componentes().last();
  pressionaEditar();
  // DBEdit7 writes DOSAGEMMAX. Its value must be stored before the recalculation starts, as the
  // query on 000005 shows.
  digita(painel().DBEdit7, QStringLiteral("50"));  // a pending change, stored first

  painel().Recalculartodosospreos1->trigger();

  EXPECT_EQ(precosGravados(),
            QStringList({"000001 1.87500000 5.00000000", "000002 7.00000000 5.00000000", "000003 6.00000000 5.00000000",
                         "000004 7.00000000 5.00000000", "000005 1.00000000 5.00000000"}));
  EXPECT_EQ(consulta(QStringLiteral("select DOSAGEMMAX as LINHA from COMPONEN where CODIGO = '000005'")),
            QStringList{"50"});
  ASSERT_FALSE(caixas->texts.isEmpty());
  // The confirmation comes first and counts all five rows. The two refusals are sorted before
  // comparing, so their order does not matter.
  EXPECT_EQ(caixas->texts.takeFirst(),
            QStringLiteral("Serão recalculados os preços de venda de 5 embalagens. Continuar?"));
  caixas->texts.sort();
  EXPECT_EQ(caixas->texts,
            QStringList({"Descrição e/ou Código em branco. Cadastro será Cancelado.", kPrecoForaDoLimite}));
  EXPECT_EQ(componentes().state(), ds::DataSetState::Browse);
  // The recalculation ends on the last row in browse mode, with the close button enabled and the
  // price editors disabled.
  EXPECT_EQ(componentes().recordNumber(), componentes().recordCount());
  EXPECT_EQ(campo(u"CODIGO"), QStringLiteral("000005"));
  EXPECT_TRUE(painel().BotFecharComp->isEnabled());
  EXPECT_FALSE(painel().DBEdit2->isEnabled());
}

// Every price changes: the financial right and a yes are needed first.
TEST_F(Precos, RecalculationNeedsTheFinancialRightAndTheUsersYes) {
  item(QStringLiteral("000001"), QStringLiteral("Alfa"), QStringLiteral("2.5"), QStringLiteral("3"),
       QStringLiteral("4"));
  const QStringList antes = precosGravados();
  for (const bool acesso : {false, true}) {
    inicia(acesso);
    caixas->answerQuestionsWith(QMessageBox::No);
    painel().Recalculartodosospreos1->trigger();
    // With the right, the question is asked in the singular for one item and answered No. Without
    // the right, only the denial is shown. The prices stay as they were in both cases.
    EXPECT_EQ(caixas->texts, acesso ? QStringList{"Será recalculado o preço de venda de 1 embalagem. Continuar?"}
                                    : QStringList{kAcessoNegado});
    EXPECT_EQ(precosGravados(), antes);
    objetos.reset();
  }
}
