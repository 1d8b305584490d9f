#include "src/platform/message_box.h"
#include "src/screen/precos/calcula_preco.h"
#include "tests/program/screen_panel/painel_logado.h"

#include <QAction>
#include <QFile>
#include <QProgressDialog>
#include <QTimer>

namespace {

QString codigo(int n) { return QStringLiteral("%1").arg(n, 6, 10, QChar(u'0')); }

// "Recalcular todos os preços", answered yes, over items with stored prices
// 7 (PRECOR) and 5 (PRECOUS).
class Recalculo : public PainelLogado {
 protected:
  QStringList gravados() {
    return consulta(
        QStringLiteral("select CODIGO || ' ' || coalesce(COMPONENTE, '') || ' ' || coalesce(PRECOR, -1) || ' ' || "
                       "coalesce(PRECOUS, -1) as LINHA from COMPONEN order by CODIGO"));
  }

  // What the window shows: the item, its editors, the list's size, the
  // layout and the associated items.
  QStringList tela() {
    QStringList mostrado{componentes().fieldByName(u"CODIGO").asString(), painel().DBEdit1->text(),
                         painel().DBEdit8->text(), QString::number(componentes().recordCount()),
                         layoutNavegacao() ? QStringLiteral("browse") : QStringLiteral("edit")};
    ds::ClientDataSet &itens = dm().ItensAss;
    for (itens.first(); !itens.atEnd(); itens.next()) mostrado << itens.fieldByName(u"SUBSTANCIA").asString();
    return mostrado;
  }

  void recalcula() {
    caixas->answerQuestionsWith(QMessageBox::Yes);
    painel().Recalculartodosospreos1->trigger();
    ASSERT_FALSE(caixas->texts.isEmpty());
    EXPECT_TRUE(caixas->texts.takeFirst().endsWith(QStringLiteral("Continuar?")));
  }

  // Runs `aCada` after each item is stored, once the item's own rules ran.
  void aposGravarCadaItem(std::function<void(int gravados)> aCada) {
    componentes().afterPost = [regras = componentes().afterPost, aCada, gravados = 0](ds::ClientDataSet &d) mutable {
      regras(d);
      aCada(++gravados);
    };
  }

  void copiaBanco(const QString &de, const QString &para) {
    outraEstacao.close();
    QFile::remove(para);
    ASSERT_TRUE(QFile::copy(de, para));
    outraEstacao.open();
  }
};

}  // namespace

// The earlier way, item by item with the whole list re-read after each post,
// on a copy of the same database, is the reference.
TEST_F(Recalculo, StoresWhatPostingItemByItemStoresAndEndsOnTheSameScreen) {
  struct Caso {
    const char *descricao, *custo, *multiplicador, *divisor;
  };
  const Caso casos[] = {
      {"", "1", "1", "1"},                    // blank: cancelled with its message
      {"Ampola", "9999999", "9999999", "1"},  // too large to store: kept with its message
      {"Bisnaga", "2", "3", "null"},
      {"Blister", "0.03125", "1", "1"},  // a tie, to the even unit
      {"Caixa", "2", "null", "1"},
      {"Cartucho", "7", "1", "1"},  // already at its price
      {"Envelope", "0.00025", "1", "1"},
      {"Frasco", "2.5", "3", "4"},
      {"Pote", "1", "1", "3"},
      {"Rotulo", "-2.5", "3", "4"},
      {"Saco", "null", "3", "1"},
      {"Tampa", "2", "3", "0"},
      {"ZETA AMBAR", "1", "2", "1"},  // stored in its normal form, still the last
  };
  const int itens = int(std::size(casos));
  for (int i = 0; i < itens; ++i)
    item(codigo(i + 1), casos[i].descricao, casos[i].custo, casos[i].multiplicador, casos[i].divisor);
  itemAssociado(QStringLiteral("Batoque"), codigo(1));
  itemAssociado(QStringLiteral("Tampa rosca"), codigo(itens));
  const QString banco = folder.centralDatabase();
  const QString original = folder.path() + QStringLiteral("dados/original.bd");
  ASSERT_NO_FATAL_FAILURE(copiaBanco(banco, original));
  const QStringList antes = gravados();

  inicia(true);
  for (componentes().first(); !componentes().atEnd(); componentes().next()) {
    componentes().edit();
    if (definePrecoR(componentes())) {
      componentes().post();
    } else {
      showMessage(kPrecoForaDoLimite);
      componentes().cancel();
    }
  }
  const QStringList itemAItem = gravados();
  const QStringList telaItemAItem = tela();
  const QStringList avisosItemAItem = caixas->texts;
  objetos.reset();
  ASSERT_NO_FATAL_FAILURE(copiaBanco(original, banco));
  ASSERT_EQ(gravados(), antes);
  ASSERT_NE(itemAItem, antes);

  inicia(true);
  ASSERT_NO_FATAL_FAILURE(recalcula());
  EXPECT_EQ(gravados(), itemAItem);
  EXPECT_EQ(tela(), telaItemAItem);
  EXPECT_EQ(telaItemAItem.first(), codigo(itens));
  EXPECT_EQ(caixas->texts, avisosItemAItem);
  EXPECT_EQ(avisosItemAItem.size(), 2);
}

TEST_F(Recalculo, InterruptedHalfwayKeepsWhatWasStoredAndRereadsTheListOnceAtTheItemReached) {
  constexpr int kItens = 10, kMetade = 5;
  QStringList esperados;
  for (int i = 1; i <= kItens; ++i) {
    const QString descricao = QStringLiteral("Item %1").arg(i, 2, 10, QChar(u'0'));
    item(codigo(i), descricao, QString::number(i), QStringLiteral("2"), QStringLiteral("1"));
    esperados << QStringLiteral("%1 %2 %3.00000000 5.00000000").arg(codigo(i), descricao).arg(i <= kMetade ? 2 * i : 7);
  }
  esperados << codigo(99) + QStringLiteral(" Anterior 7.00000000 5.00000000");
  itemAssociado(QStringLiteral("Batoque"), codigo(1));
  itemAssociado(QStringLiteral("Tampa rosca"), codigo(kMetade + 1));
  inicia(true);
  int gravadosAoInterromper = 0;
  aposGravarCadaItem([&](int gravados) {
    gravadosAoInterromper = gravados;
    if (gravados != kMetade) return;
    // Only a re-read shows what another workstation stores meanwhile.
    item(codigo(99), QStringLiteral("Anterior"));
    QTest::qSleep(150);  // a slow item: the window gets its turn right after it
  });
  // The user presses "Interromper" once half the items are stored.
  QTimer usuario;
  QObject::connect(&usuario, &QTimer::timeout, [&] {
    if (gravadosAoInterromper < kMetade) return;
    auto *progresso = form().findChild<QProgressDialog *>();
    if (!progresso) return;
    for (QPushButton *botao : progresso->findChildren<QPushButton *>())
      if (botao->text() == QStringLiteral("Interromper")) botao->click();
  });
  usuario.start(0);

  ASSERT_NO_FATAL_FAILURE(recalcula());
  usuario.stop();

  EXPECT_EQ(gravadosAoInterromper, kMetade);
  EXPECT_EQ(gravados(), esperados);
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_EQ(componentes().state(), ds::DataSetState::Browse);
  EXPECT_EQ(tela(),
            QStringList({codigo(kMetade + 1), QStringLiteral("Item 06"), QStringLiteral("7"),
                         QString::number(kItens + 1), QStringLiteral("browse"), QStringLiteral("Tampa rosca")}));
  EXPECT_EQ(caixas->texts, QStringList());
}

// Another workstation removes an item before the recalculation reaches it.
TEST_F(Recalculo, AnItemTheDatabaseRefusesEndsItThereOpenForCorrection) {
  constexpr int kItens = 6, kRemovido = 4;
  for (int i = 1; i <= kItens; ++i)
    item(codigo(i), QStringLiteral("Item %1").arg(i), QString::number(i), QStringLiteral("2"), QStringLiteral("1"));
  itemAssociado(QStringLiteral("Batoque"), codigo(kRemovido));
  inicia(true);
  aposGravarCadaItem([&](int gravados) {
    if (gravados == 2) sql(QStringLiteral("delete from COMPONEN where CODIGO = '%1'").arg(codigo(kRemovido)));
  });

  ASSERT_NO_FATAL_FAILURE(recalcula());

  EXPECT_EQ(gravados(), QStringList({"000001 Item 1 2.00000000 5.00000000", "000002 Item 2 4.00000000 5.00000000",
                                     "000003 Item 3 6.00000000 5.00000000", "000005 Item 5 7.00000000 5.00000000",
                                     "000006 Item 6 7.00000000 5.00000000"}));
  ASSERT_EQ(caixas->texts.size(), 1);
  EXPECT_TRUE(caixas->texts.first().startsWith(QStringLiteral("O banco de dados recusou a gravação:")));
  EXPECT_EQ(componentes().state(), ds::DataSetState::Edit);
  EXPECT_EQ(tela(), QStringList({codigo(kRemovido), QStringLiteral("Item 4"), QStringLiteral("8"),
                                 QString::number(kItens), QStringLiteral("edit"), QStringLiteral("Batoque")}));
  EXPECT_TRUE(layoutEdicao());
  pressionaGravar();  // still refused, still there
  painel().DBNavigator1->click(NavigateButton::Cancel);
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_EQ(gravados().size(), kItens - 1);
}
