/*
 * Tests the component table panel opened by botgradecomp over the packaging editors: its layout,
 * titles and widths, how choosing or moving a row moves the packaging cursor, the tint of even
 * rows, and Ctrl+Delete with and without confirmation. Each test stores its rows with comItens
 * before iniciaComRespostas starts the program, then reads the grid through the fixture's helpers.
 */
#include "src/screen/formas/painel_tabela_comp.h"
#include "tests/program/screen_search/tela_embalagens_logada.h"

#include <QHeaderView>

class TabelaDeEmbalagens : public TelaEmbalagensLogada {
 protected:
  TDBGrid *grade() { return painel().pnlTabelaComp->GradeComponentes; }

  // Codes are the index padded to six digits and descriptions follow it: 3 gives "000003" with
  // "Pote 3".
  void comItens(int quantos) {
    for (int i = 1; i <= quantos; ++i)
      componente(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Pote %1").arg(i));
  }
  // Samples one pixel, four pixels in from the right edge of column 0 at the row's vertical
  // middle, from a grab of the grid's viewport.
  QColor corDaCelula(int linha) {
    const QRect celula = grade()->visualRect(grade()->model()->index(linha, 0));
    // The right end of the description cell, where short descriptions leave the background bare.
    return grade()->viewport()->grab().toImage().pixelColor(celula.right() - 4, celula.center().y());
  }
};

TEST_F(TabelaDeEmbalagens, OpensOverTheEditorsWithItsColumnsAndClosesBackToTheDescription) {
  comItens(3);
  iniciaComRespostas();
  painel().botgradecomp->click();
  ASSERT_TRUE(painel().pnlTabelaComp->isVisible());
  EXPECT_EQ(painel().pnlTabelaComp->geometry(), QRect(5, 68, 769, 483));
  EXPECT_EQ(grade()->geometry(), QRect(9, 35, 753, 414));
  EXPECT_EQ(painel().pnlTabelaComp->BitBtn13->text(), QStringLiteral("&Fechar Tabela de Componentes"));
  QStringList titulos;
  QList<int> larguras;
  for (int coluna = 0; coluna < grade()->model()->columnCount(); ++coluna) {
    titulos << grade()->model()->headerData(coluna, Qt::Horizontal).toString();
    larguras << grade()->columnWidth(coluna);
  }
  EXPECT_EQ(titulos, QStringList({"Descrição da Cápsula", "Código", "Custo Unit. R$", "Multiplicador", "Unid.",
                                  "Div. de Unid.", "Preço Venda R$", "Estoq. Mín.", "Estoque Máx.", "Custo Fixo R$"}));
  EXPECT_EQ(larguras, QList<int>({180, 60, 76, 66, 34, 70, 86, 60, 70, 72}));
  // Column 1 holds the codes, in code order.
  EXPECT_EQ(linhasDaGrade(*grade(), 1), QStringList({"000001", "000002", "000003"}));
  EXPECT_TRUE(botoesPrincipaisDesabilitados());
  // While the table is open the navigator and the editors under it are off as well as the main
  // buttons.
  EXPECT_FALSE(painel().DBNavigator1->isEnabled());
  EXPECT_FALSE(painel().DBEdit2->isEnabled());
  EXPECT_EQ(foco(), grade());

  // Closing brings the buttons and navigator back and returns the focus to the description editor.
  painel().pnlTabelaComp->BitBtn13->click();
  EXPECT_FALSE(painel().pnlTabelaComp->isVisible());
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_TRUE(painel().DBNavigator1->isEnabled());
  EXPECT_TRUE(layoutNavegacao());
  EXPECT_EQ(foco(), painel().DBEdit1);
}

TEST_F(TabelaDeEmbalagens, ChoosingARowOrMovingWithTheKeysMovesThePackagingCursor) {
  comItens(4);
  // Links an associated item to 000003 so the test can see those items follow the cursor.
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000003"));
  iniciaComRespostas();
  painel().botgradecomp->click();
  const QRect terceira = grade()->visualRect(grade()->model()->index(2, 0));
  // Clicking the middle of the third row's first cell makes that row current.
  QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, terceira.center());
  EXPECT_EQ(codigoAtual(), QStringLiteral("000003"));
  EXPECT_EQ(dm().ItensAss.recordCount(), 1);  // the associated items follow the cursor
  tecla(Qt::Key_Down);
  EXPECT_EQ(codigoAtual(), QStringLiteral("000004"));
  // PageUp from 000004 reaches the first row, 000001.
  tecla(Qt::Key_PageUp);
  EXPECT_EQ(codigoAtual(), QStringLiteral("000001"));
}

TEST_F(TabelaDeEmbalagens, EvenRowsAreTintedWhicheverRowIsSelected) {
  comItens(5);
  iniciaComRespostas();
  painel().botgradecomp->click();
  // The colours without the focus frame that the style draws over the current cell.
  painel().pnlTabelaComp->BitBtn13->setFocus();
  const QPalette cores = grade()->palette();
  // Every row is checked with every row selected in turn.
  for (int selecionada = 0; selecionada < 5; ++selecionada) {
    componentes().moveToShownRow(selecionada);
    for (int linha = 0; linha < 5; ++linha) {
      SCOPED_TRACE(testing::Message() << "selected " << selecionada + 1 << ", row " << linha + 1);
      const bool par = (linha + 1) % 2 == 0;
      const bool selecionadaAqui = linha == selecionada;
      // Rows counted from 1: even rows take ToolTipBase, or light yellow when selected; odd rows
      // take Base, or Highlight when selected; with selecionada 1, linha 1 is row 2, even and
      // selected, so light yellow.
      const QColor esperada = par ? (selecionadaAqui ? QColor(255, 255, 151) : cores.color(QPalette::ToolTipBase))
                                  : (selecionadaAqui ? cores.color(QPalette::Highlight) : cores.color(QPalette::Base));
      EXPECT_EQ(corDaCelula(linha).name(), esperada.name());
    }
  }
}

TEST_F(TabelaDeEmbalagens, CtrlDeleteDeletesTheSelectedItemOnlyAfterOk) {
  // Cancel first, then Ok, each on a fresh copy of the same three rows.
  for (QMessageBox::StandardButton resposta : {QMessageBox::Cancel, QMessageBox::Ok}) {
    SCOPED_TRACE(resposta == QMessageBox::Ok ? "OK" : "Cancel");
    // Associated items go first, then components, so each round starts from empty tables.
    sql(QStringLiteral("delete from ITENSASS"));
    sql(QStringLiteral("delete from COMPONEN"));
    comItens(3);
    itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000002"));
    iniciaComRespostas(resposta);
    painel().botgradecomp->click();
    // Down selects 000002, which has the associated item.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(caixas->texts, QStringList{QStringLiteral("Delete record?")});
    const bool apagou = resposta == QMessageBox::Ok;
    EXPECT_EQ(componentesGravados(), apagou ? QStringList({"000001 Pote 1", "000003 Pote 3"})
                                            : QStringList({"000001 Pote 1", "000002 Pote 2", "000003 Pote 3"}));
    // The associated item is deleted along with its component, and kept when the deletion is
    // cancelled.
    EXPECT_EQ(consulta(QStringLiteral("select SUBSTANCIA as LINHA from ITENSASS")).isEmpty(), apagou);
    EXPECT_EQ(grade()->model()->rowCount(), apagou ? 2 : 3);
    // Both are reset before the next round starts the program again.
    caixas.reset();
    objetos.reset();
  }
}

TEST_F(TabelaDeEmbalagens, CtrlDeleteOnAnEmptyTableAsksNothingAndChangesNothing) {
  // The only component is in group MP, so the table opens with no rows.
  componente(QStringLiteral("000009"), QStringLiteral("Acido"), QStringLiteral("MP"));
  iniciaComRespostas();
  painel().botgradecomp->click();
  ASSERT_EQ(grade()->model()->rowCount(), 0);
  tecla(Qt::Key_Delete, Qt::ControlModifier);
  // Gives the answerer's 5 ms timer time to catch a box, had one opened.
  QTest::qWait(20);
  EXPECT_TRUE(caixas->texts.isEmpty());
  EXPECT_TRUE(painel().pnlTabelaComp->isVisible());
  EXPECT_EQ(componentesGravados(), QStringList{QStringLiteral("000009 Acido")});
}
