/*
 * Tests the panel that lists an item's past purchases. The helpers seed FORNECED, NFISCAL and
 * COMPRAS through sql. Each test then starts the screen with iniciaComRespostas, opens the panel
 * with its button and checks the statement text, the grid rows, the labels, the layout, the
 * colours and the state of the buttons. The statement joins COMPRAS to NFISCAL on date, invoice
 * number and supplier together, so a purchase is listed only when its header exists with all three
 * equal. A test that rebuilds the data and starts the screen again must reset caixas and objetos
 * in between.
 */
#include "src/app/tratamento_falhas.h"
#include "src/data/texto_sql.h"
#include "src/screen/ultima_compra/painel_ultima_compra.h"
#include "tests/program/screen_search/tela_embalagens_logada.h"

#include <algorithm>
#include <QLabel>

namespace {

// The statement expected up to the opening quote of the description literal. The panel must append
// the quoted description in capitals and then " order by CP.Data desc". The Tel subquery compares
// upper-cased supplier names, so a purchase typed in another case still finds its phone, and an
// unregistered supplier gives null.
const QString kSelect = QStringLiteral(
    R"sql(Select CP.LABORATORIO "Loja", CP.NOTAFISCAL "Nota Fiscal", CP.FORNECEDOR "Fornecedor", (Select First 1 forneced.tel from forneced where upper(forneced.nomefantasia) = upper(CP.fornecedor)) Tel, CP.DATA "Data", CP.QUANTIDADE "Qde", CP.UNIDADE "Unid", cast(cast(CP.PRECOUNITR as numeric(15,2)) as Varchar(15)) "Preco Unit", cast(cast(CP.SALDO as numeric(15,2)) as Varchar(15)) "Total" from COMPRAS CP, NFISCAL NF where NF.DATA=CP.DATA AND NF.NOTAFISCAL=CP.NOTAFISCAL AND NF.FORNECEDOR=CP.FORNECEDOR AND UPPER(CP.COMPONENTE) = ')sql");

// One purchase to seed. The text fields are read as UTF-8, except data, which is read as Latin-1
// and holds only digits and dashes.
struct Compra {
  const char *componente;
  const char *nota;
  const char *fornecedor;
  const char *data;  // yyyy-mm-dd
  // Left at true by the four-value initialisers. When false, no NFISCAL row is written, so the
  // join drops the purchase even though its COMPRAS row exists.
  bool comCabecalho = true;
};

}  // namespace

class UltimasCompras : public TelaEmbalagensLogada {
 protected:
  TPainelUltimaCompra &ultima() { return *painel().pnl_UltimaCompra; }
  TDBGrid &grade() { return *ultima().DBGridUltimaCompra; }

  // The phone written here reaches the grid only through the Tel subquery of the statement, which
  // matches on the upper-cased fantasy name.
  void fornecedor(int codigo, const char *nome, const char *telefone) {
    sql(QStringLiteral("insert into FORNECED (CODIGO, NOMEFANTASIA, TEL) values (%1, %2, %3)")
            .arg(codigo)
            .arg(literalSql(QString::fromUtf8(nome)), literalSql(QString::fromUtf8(telefone))));
  }
  // One purchased line of 100 units at 12.345, with its invoice header unless told otherwise.
  void compra(const Compra &c) {
    const QString nota = literalSql(QString::fromUtf8(c.nota)),
                  fornecedor = literalSql(QString::fromUtf8(c.fornecedor)),
                  data = literalSql(QString::fromLatin1(c.data));
    // The header must use the same number, supplier and date as the purchase line, because the
    // statement joins on all three.
    if (c.comCabecalho)
      sql(QStringLiteral("insert into NFISCAL (NOTAFISCAL, FORNECEDOR, DATA) values (%1, %2, %3)")
              .arg(nota, fornecedor, data));
    // The quantity, unit and prices are fixed, so every row shows the same numbers. After the
    // numeric(15,2) casts, 12.345 is shown as "12.35" and 1234.5 as "1234.50".
    sql(QStringLiteral("insert into COMPRAS (COMPONENTE, LABORATORIO, NOTAFISCAL, FORNECEDOR, DATA, QUANTIDADE, "
                       "UNIDADE, PRECOUNITR, SALDO) values (%1, 'Matriz', %2, %3, %4, 100, 'un', 12.345, 1234.5)")
            .arg(literalSql(QString::fromUtf8(c.componente)), nota, fornecedor, data));
  }

  // A real mouse click, so a disabled button does not react, unlike QPushButton::click.
  void clica(QWidget *botao) { QTest::mouseClick(botao, Qt::LeftButton); }
  void abre() { clica(painel().BitBtnUltimaCompra); }
  void oculta() { clica(ultima().BitBtnOcultarUltCompra); }

  // Reads every column of one model row as display text, including the hidden telephone column.
  QStringList linha(int numero) {
    QStringList celulas;
    for (int coluna = 0; coluna < grade().model()->columnCount(); ++coluna)
      celulas << grade().model()->index(numero, coluna).data().toString();
    return celulas;
  }
  // True only when the five listed buttons and the navigator all have the given enabled state.
  // BotFecharComp is left out because it stays enabled while the panel is shown.
  bool outrosBotoesHabilitados(bool habilitados) {
    for (QPushButton *botao :
         {painel().botgradecomp, painel().BitBtnUltimaCompra, painel().BitBtn1, painel().BitBtn6, painel().BotPesqcomp})
      if (botao->isEnabled() != habilitados) return false;
    return painel().DBNavigator1->isEnabled() == habilitados;
  }
  // Grabs what the viewport paints at this moment, so callers move the focus away first to keep
  // the focus frame out of the image.
  QImage imagemDaGrade() { return grade().viewport()->grab().toImage(); }
};

TEST_F(UltimasCompras, TheStatementQuotesTheDescriptionInCapitalsAndFindsIt) {
  const struct {
    const char *descricao;
    const char *literal;
    Compra encontrada, outra;
  } casos[] = {
      {"Pote d'agua 50 ml",
       "'POTE D''AGUA 50 ML'",
       {"POTE D'AGUA 50 ML", "N'1", "Frascos D'Oeste", "2026-02-01"},
       {"POTE DAGUA 50 ML", "2", "Frascos D'Oeste", "2026-02-02"}},
      // No wildcard: the percent sign is only itself.
      {"Pote 100% pet",
       "'POTE 100% PET'",
       {"POTE 100% PET", "3", "Plastifarma", "2026-02-01"},
       {"POTE 100 ML PET", "4", "Plastifarma", "2026-02-02"}},
  };
  // Each case clears all three tables and writes a single item, so 000001 is the current item.
  // encontrada matches the capitalised description exactly. outra differs only by the apostrophe
  // or by "100%" against "100 ML", so a LIKE pattern or a match that strips quotes would list it
  // as well.
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.descricao);
    sql(QStringLiteral("delete from COMPRAS"));
    sql(QStringLiteral("delete from NFISCAL"));
    sql(QStringLiteral("delete from COMPONEN"));
    sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000001', %1, 'EMB')")
            .arg(literalSql(QString::fromUtf8(caso.descricao))));
    compra(caso.encontrada);
    compra(caso.outra);
    iniciaComRespostas();
    abre();
    // chopped(1) removes the opening quote of kSelect because the expected literal brings its own
    // quotes. For the first case the text ends in "= 'POTE D''AGUA 50 ML' order by CP.Data desc".
    EXPECT_EQ(dm().CDS_SQLDataSet1.command.text(),
              kSelect.chopped(1) + QString::fromUtf8(caso.literal) + QStringLiteral(" order by CP.Data desc"));
    // Column 1 is "Nota Fiscal". Exactly one row means the other purchase was left out.
    EXPECT_EQ(linhasDaGrade(grade(), 1), QStringList{QString::fromUtf8(caso.encontrada.nota)});
    EXPECT_EQ(ultima().lblFornecUltimaCompra->text(),
              QStringLiteral("Fornecedor: ") + QString::fromUtf8(caso.encontrada.fornecedor));
    EXPECT_TRUE(caixas->texts.isEmpty());
    // Fresh message records and screen objects for the next case, whose iniciaComRespostas starts
    // the screen again.
    caixas.reset();
    objetos.reset();
  }
}

TEST_F(UltimasCompras, ListsThePurchasesOfTheItemNewestFirstWithTheLatestSupplierBelow) {
  componente(QStringLiteral("000001"), QStringLiteral("Frasco ambar 30 ml"));
  fornecedor(1, "Vidrolar", "(11) 4461-2200");
  fornecedor(2, "Plastifarma", "(19) 3254-8810");
  const struct {
    Compra compra;
    bool listada;
  } casos[] = {
      {{"FRASCO AMBAR 30 ML", "101", "Vidrolar", "2026-01-10"}, true},
      {{"Frasco Ambar 30 ml", "102", "vidrolar", "2026-03-15"}, true},          // case only, item and supplier
      {{"FRASCO ÂMBAR 30 ML", "103", "Vidrolar", "2026-04-01"}, false},         // an accent
      {{"FRASCO AMBAR 30 ML", "104", "Vidrolar", "2026-05-01", false}, false},  // no invoice header
      {{"FRASCO AMBAR 30 ML", "105", "Sem Cadastro", "2026-02-20"}, true},      // supplier not registered
      {{"FRASCO AMBAR 50 ML", "106", "Vidrolar", "2026-06-01"}, false},         // another item
      {{"FRASCO AMBAR 30 ML", "107", "Plastifarma", "2026-03-20"}, true},       // the newest listed
  };
  QList<Compra> listadas;
  for (const auto &caso : casos) {
    compra(caso.compra);
    if (caso.listada) listadas << caso.compra;
  }
  std::sort(listadas.begin(), listadas.end(),
            [](const Compra &a, const Compra &b) { return qstrcmp(a.data, b.data) > 0; });
  QStringList notas;
  for (const Compra &c : listadas) notas << QString::fromUtf8(c.nota);
  // A header of the same number from another supplier or on another day is no header.
  sql(QStringLiteral("insert into NFISCAL (NOTAFISCAL, FORNECEDOR, DATA) values ('104', 'Plastifarma', '2026-05-01')"));
  sql(QStringLiteral("insert into NFISCAL (NOTAFISCAL, FORNECEDOR, DATA) values ('104', 'Vidrolar', '2026-05-02')"));
  iniciaComRespostas();
  abre();

  ASSERT_TRUE(ultima().isVisible());
  EXPECT_EQ(linhasDaGrade(grade(), 1), notas);
  ASSERT_EQ(notas, QStringList({"107", "102", "105", "101"}));
  // Column 3 is the hidden Tel. Purchase 105 has an unregistered supplier, so its subquery gives
  // null and the cell shows as empty. 102 was typed in lower case and still gets the phone through
  // upper().
  EXPECT_EQ(linhasDaGrade(grade(), 3), QStringList({"(19) 3254-8810", "(11) 4461-2200", "", "(11) 4461-2200"}));
  // Row 0 shows the date as day/month/year, and the prices as two-decimal strings made by the
  // casts of the statement.
  EXPECT_EQ(linha(0), QStringList({"Matriz", "107", "Plastifarma", "(19) 3254-8810", "20/03/2026", "100", "un", "12.35",
                                   "1234.50"}));
  EXPECT_EQ(dm().CDS_SQLDataSet1.recordNumber(), 1) << "the cursor rests on the newest purchase";
  EXPECT_EQ(ultima().lblFornecUltimaCompra->text(), QStringLiteral("Fornecedor: Plastifarma"));
  EXPECT_EQ(ultima().lblTelUltimaCompra->text(), QStringLiteral("Telefone....: (19) 3254-8810"));
  EXPECT_TRUE(caixas->texts.isEmpty());
  // The database row of the unlisted purchases is there all the same: the panel only leaves them out.
  EXPECT_EQ(consulta(QStringLiteral("select NOTAFISCAL as LINHA from COMPRAS order by NOTAFISCAL")).size(),
            std::ssize(casos));
}

// The server's UPPER turns accented letters too: the description is written in those capitals.
TEST_F(UltimasCompras, AnItemWithAnAccentedLetterFindsItsPurchasesWhateverTheirCase) {
  sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000001', 'Pote crème 30 g', 'EMB')"));
  // Typed with a lower-case è. It is listed because the server's UPPER capitalises it to È.
  // Purchase 4 has no accent, so it does not match.
  compra({"POTE CRèME 30 G", "1", "Plastifarma", "2026-01-10"});  // capitals a to z, as the suite writes them
  compra({"Pote Crème 30 g", "2", "Plastifarma", "2026-01-11"});
  compra({"POTE CRÈME 30 G", "3", "Plastifarma", "2026-01-12"});
  compra({"POTE CREME 30 G", "4", "Plastifarma", "2026-01-13"});  // an accent apart
  iniciaComRespostas();
  abre();
  EXPECT_TRUE(
      dm().CDS_SQLDataSet1.command.text().endsWith(QStringLiteral(" = 'POTE CRÈME 30 G' order by CP.Data desc")));
  EXPECT_EQ(linhasDaGrade(grade(), 1), QStringList({"3", "2", "1"}));
}

// The newest purchase has a supplier with no FORNECED row, so the phone label keeps only its
// prefix, even though the older purchase's supplier is registered.
TEST_F(UltimasCompras, AnUnknownLatestSupplierLeavesTheTelephoneEmpty) {
  componente(QStringLiteral("000001"), QStringLiteral("Bisnaga 30 g"));
  fornecedor(1, "Alumitubo", "(31) 3491-0055");
  compra({"BISNAGA 30 G", "1", "Alumitubo", "2026-01-10"});
  compra({"BISNAGA 30 G", "2", "Tubos Avulsos", "2026-02-10"});
  iniciaComRespostas();
  abre();
  EXPECT_EQ(ultima().lblFornecUltimaCompra->text(), QStringLiteral("Fornecedor: Tubos Avulsos"));
  EXPECT_EQ(ultima().lblTelUltimaCompra->text(), QStringLiteral("Telefone....: "));
}

// The only purchase is for "POTE 100 G". The current item "Pote 10 g" must not find it, so the
// match is exact equality and not a prefix.
TEST_F(UltimasCompras, AnItemWithoutPurchasesShowsAnEmptyGridAndTheBarePrefixes) {
  componente(QStringLiteral("000001"), QStringLiteral("Pote 10 g"));
  componente(QStringLiteral("000002"), QStringLiteral("Pote 100 g"));
  fornecedor(1, "Plastifarma", "(19) 3254-8810");
  compra({"POTE 100 G", "1", "Plastifarma", "2026-01-10"});
  iniciaComRespostas();
  ASSERT_EQ(codigoAtual(), QStringLiteral("000001"));
  abre();
  ASSERT_TRUE(ultima().isVisible());
  EXPECT_EQ(grade().model()->rowCount(), 0);
  EXPECT_EQ(ultima().lblFornecUltimaCompra->text(), QStringLiteral("Fornecedor: "));
  EXPECT_EQ(ultima().lblTelUltimaCompra->text(), QStringLiteral("Telefone....: "));
  EXPECT_TRUE(caixas->texts.isEmpty());
}

TEST_F(UltimasCompras, ThePanelAndItsPartsStandWhereTheyBelong) {
  componente(QStringLiteral("000001"), QStringLiteral("Bisnaga 30 g"));
  fornecedor(1, "Alumitubo", "(31) 3491-0055");
  compra({"BISNAGA 30 G", "1", "Alumitubo", "2026-01-10"});
  iniciaComRespostas();
  EXPECT_FALSE(ultima().isVisible());
  abre();
  EXPECT_EQ(ultima().parentWidget(), &painel());
  EXPECT_EQ(ultima().geometry(), QRect(252, 105, 525, 375));
  EXPECT_EQ(ultima().frameShape(), QFrame::NoFrame);
  EXPECT_EQ(ultima().PanelTituloUltCompra->geometry(), QRect(2, 3, 522, 26));
  EXPECT_EQ(ultima().PanelTituloUltCompra->text(), QStringLiteral("Últimas Compras"));
  EXPECT_EQ(ultima().PanelTituloUltCompra->palette().color(QPalette::Window), QColor(0, 0, 128));
  EXPECT_EQ(ultima().PanelTituloUltCompra->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_TRUE(ultima().PanelTituloUltCompra->font().bold());
  EXPECT_EQ(grade().geometry(), QRect(3, 27, 520, 296));
  EXPECT_EQ(ultima().BitBtnOcultarUltCompra->geometry(), QRect(354, 341, 167, 30));
  EXPECT_EQ(ultima().BitBtnOcultarUltCompra->text(), QStringLiteral("Ocultar - Últimas Compras"));
  const struct {
    QLabel *rotulo;
    QPoint canto;
  } rotulos[] = {{ultima().lblFornecUltimaCompra, {2, 336}}, {ultima().lblTelUltimaCompra, {2, 357}}};
  for (const auto &[rotulo, canto] : rotulos) {
    SCOPED_TRACE(rotulo->objectName().toStdString());
    EXPECT_EQ(rotulo->pos(), canto);
    // Holds for any label text, so each label has to widen itself to fit what it shows.
    EXPECT_GE(rotulo->width(), rotulo->fontMetrics().horizontalAdvance(rotulo->text())) << "grows with its text";
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(rotulo->font().family(), QStringLiteral("Arial"));
  }
  EXPECT_GT(ultima().lblFornecUltimaCompra->width(), 73);
  EXPECT_GT(ultima().lblTelUltimaCompra->width(), 47);
}

TEST_F(UltimasCompras, TheGridHasNineColumnsWithTheTelephoneHiddenAndTheLastThreeToTheRight) {
  componente(QStringLiteral("000001"), QStringLiteral("Bisnaga 30 g"));
  fornecedor(1, "Alumitubo", "(31) 3491-0055");
  compra({"BISNAGA 30 G", "1", "Alumitubo", "2026-01-10"});
  compra({"BISNAGA 30 G", "2", "Alumitubo", "2026-01-11"});
  iniciaComRespostas();
  abre();
  ASSERT_EQ(grade().model()->columnCount(), 9);
  const struct {
    const char *titulo;
    int largura;  // 0: hidden
    bool aDireita;
  } colunas[] = {
      {"Local", 70, false}, {"Nota Fiscal", 60, false}, {"Fornecedor", 80, false},
      {"", 0, false},       {"Data", 60, false},        {"Qde", 60, true},  // a number: right by default
      {"Unid", 30, true},   {"Preco Unit", 60, true},   {"Total", 60, true},
  };
  // Where the text of each cell of the second row stands, away from the current row's colours.
  ultima().BitBtnOcultarUltCompra->setFocus();
  // Focus was moved to the hide button, and the cursor rests on row 0, so row 1 is drawn with
  // neither selection nor focus colours.
  const QImage imagem = imagemDaGrade();
  for (int coluna = 0; coluna < 9; ++coluna) {
    const auto &esperada = colunas[coluna];
    SCOPED_TRACE(coluna);
    EXPECT_EQ(grade().isColumnHidden(coluna), esperada.largura == 0);
    if (esperada.largura == 0) continue;
    EXPECT_EQ(grade().model()->headerData(coluna, Qt::Horizontal).toString(), QString::fromUtf8(esperada.titulo));
    EXPECT_EQ(grade().columnWidth(coluna), esperada.largura);
    const QRect celula = grade().visualRect(grade().model()->index(1, coluna));
    // Starts inverted: left at the right edge and right at the left edge. If the scan finds no
    // dark pixel, esquerda stays greater than direita and the assertion below reports that no text
    // was drawn.
    int esquerda = celula.right(), direita = celula.left();
    // Scans strictly inside the cell borders, so the grid lines are not taken for text. Pixels
    // with lightness under 100 count as text.
    for (int x = celula.left() + 1; x < celula.right(); ++x)
      for (int y = celula.top() + 1; y < celula.bottom(); ++y)
        if (imagem.pixelColor(x, y).lightness() < 100) {
          esquerda = std::min(esquerda, x);
          direita = std::max(direita, x);
        }
    ASSERT_LE(esquerda, direita) << "no text drawn";
    // Right alignment means a smaller gap on the right than on the left, and left alignment the
    // opposite.
    if (esperada.aDireita)
      EXPECT_LT(celula.right() - direita, esquerda - celula.left());
    else
      EXPECT_LT(esquerda - celula.left(), celula.right() - direita);
  }
}

TEST_F(UltimasCompras, EvenRowsAreLightGreyUnlessSelected) {
  componente(QStringLiteral("000001"), QStringLiteral("Bisnaga 30 g"));
  for (const char *nota : {"1", "2", "3", "4", "5"})
    compra({"BISNAGA 30 G", nota, "Alumitubo", (QByteArray("2026-01-1") + nota).constData()});
  iniciaComRespostas();
  abre();
  ASSERT_EQ(grade().model()->rowCount(), 5);
  // The colours without the focus frame that the style draws over the current cell.
  ultima().BitBtnOcultarUltCompra->setFocus();
  const QPalette cores = grade().palette();
  for (int selecionada = 0; selecionada < 5; ++selecionada) {
    dm().CDS_SQLDataSet1.moveToShownRow(selecionada);
    const QImage imagem = imagemDaGrade();
    for (int linha = 0; linha < 5; ++linha) {
      SCOPED_TRACE(testing::Message() << "selected " << selecionada + 1 << ", row " << linha + 1);
      // Selected row: Highlight. 1-based rows 2 and 4: grey 212. Rows 1, 3 and 5: Base. The
      // selection wins over the grey, as row 2 shows when it is selected.
      const QColor esperada = linha == selecionada   ? cores.color(QPalette::Highlight)
                              : (linha + 1) % 2 == 0 ? QColor(212, 212, 212)
                                                     : cores.color(QPalette::Base);
      // The right end of the supplier cell, where the text leaves the background bare.
      const QRect celula = grade().visualRect(grade().model()->index(linha, 2));
      // Sampled three pixels in from the right edge of the supplier cell at mid-height, where the
      // short supplier name leaves the background bare.
      EXPECT_EQ(imagem.pixelColor(celula.right() - 3, celula.center().y()).name(), esperada.name());
    }
  }
}

TEST_F(UltimasCompras, OnlyFecharWorksWhileShownAndHidingGivesTheScreenBack) {
  componente(QStringLiteral("000001"), QStringLiteral("Bisnaga 30 g"));
  componente(QStringLiteral("000002"), QStringLiteral("Bisnaga 50 g"));
  compra({"BISNAGA 30 G", "1", "Alumitubo", "2026-01-10"});
  iniciaComRespostas();
  ASSERT_TRUE(botoesPrincipaisHabilitados());
  abre();
  EXPECT_TRUE(ultima().isVisible());
  EXPECT_TRUE(outrosBotoesHabilitados(false));
  EXPECT_TRUE(painel().BotFecharComp->isEnabled());
  EXPECT_EQ(foco(), &grade());
  // Keys move the purchases, not the packaging item.
  tecla(Qt::Key_Down);
  tecla(Qt::Key_PageDown);
  EXPECT_EQ(codigoAtual(), QStringLiteral("000001"));

  oculta();
  EXPECT_FALSE(ultima().isVisible());
  // Hiding the panel also closes its dataset. Opening the panel again runs the statement anew.
  EXPECT_FALSE(dm().CDS_SQLDataSet1.isOpen());
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_TRUE(painel().DBNavigator1->isEnabled());

  abre();
  ASSERT_TRUE(ultima().isVisible());
  clica(painel().BotFecharComp);
  // Polls the event loop until the form is hidden, and fails when qWaitFor times out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form().isVisible(); }));
  EXPECT_FALSE(componentes().isOpen());
}

TEST_F(UltimasCompras, AFailingStatementGoesToTheFailureHandlingAndLeavesTheScreenUsable) {
  componente(QStringLiteral("000001"), QStringLiteral("Bisnaga 30 g"));
  iniciaComRespostas();
  // With NFISCAL gone, the panel's statement fails when it opens.
  sql(QStringLiteral("drop table NFISCAL"));
  QList<std::exception_ptr> falhas;
  // The handler collects every failure passed to it. The previous handler is restored right after
  // abre, so later code reports failures as before.
  const TratadorFalhas anterior = defineTratadorFalhas([&](std::exception_ptr falha) { falhas << falha; });
  abre();
  defineTratadorFalhas(anterior);
  // Exactly one failure. The panel stays hidden with its dataset closed, and the buttons and
  // navigator stay enabled, as they were before the click.
  ASSERT_EQ(falhas.size(), 1);
  EXPECT_FALSE(ultima().isVisible());
  EXPECT_FALSE(dm().CDS_SQLDataSet1.isOpen());
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_TRUE(painel().DBNavigator1->isEnabled());
}
