/*
 * Checks the panel's fixed look after login with the financial right. It covers each listed
 * control's parent and geometry, the position, pixel size and colour of each control's label, the
 * fonts of the highlighted editors, the tab stops, the context menus, the colour of the read-only
 * editors and the row the editors show. kPosicoes holds the expected places. rotulo finds a label
 * among the panel's direct children by its exact text. When VELDORIN_SCREENSHOTS names a folder,
 * the test also saves an image of the browse layout and one of the edit layout.
 */
#include "tests/program/screen_panel/painel_logado.h"

#include <QLabel>
#include <QMenu>

namespace {

// One expected control: its object name, its geometry inside the panel and, when it has one, the
// text of its label and that label's top-left corner.
struct Posicao {
  const char *controle;
  QRect geometria;
  const char *rotulo;  // its label, or none
  QPoint rotuloEm;
};

const Posicao kPosicoes[] = {
    {"DBNavigator1", {12, 10, 290, 31}, nullptr, {}},
    {"DBEdit1", {236, 94, 504, 30}, "Descrição", {154, 100}},
    {"DBEdit4", {236, 128, 445, 26}, "Descr. Abrev./Formatada", {53, 132}},
    {"DBMemo1", {405, 186, 332, 82}, "Ficha técnica", {405, 165}},
    {"DBEdit50", {236, 159, 134, 26}, "Código", {174, 163}},
    {"DBEdit2", {236, 191, 134, 26}, "Custo Unit. R$", {126, 195}},
    {"DBEdit5", {236, 223, 134, 26}, "Multiplicador", {138, 226}},
    {"DBEdit8", {236, 494, 134, 30}, "Valor Unit. Venda R$", {82, 500}},
    {"DBEditUnid", {237, 254, 41, 26}, "Unidade", {167, 258}},
    {"DBEdit6", {236, 286, 134, 26}, "Divisor de Unidade", {92, 290}},
    {"DBEdit25", {236, 318, 134, 26}, "Estoque Mínimo", {114, 321}},
    {"DBEdit90", {236, 349, 134, 26}, "Estoque Máximo", {109, 352}},
    {"DBEdit16", {236, 381, 134, 26}, "Custo Fixo", {151, 384}},
    {"DBEdit3", {236, 413, 504, 26}, "Formas farmacêuticas", {70, 416}},
    {"DBEdit7", {236, 445, 134, 26}, "Volume", {174, 448}},
    {"BotFecharComp", {653, 10, 97, 65}, nullptr, {}},
    {"botgradecomp", {555, 10, 97, 65}, nullptr, {}},
    {"BotPesqcomp", {426, 10, 127, 31}, nullptr, {}},
    {"BitBtn1", {304, 10, 120, 65}, nullptr, {}},
    {"BitBtn6", {13, 44, 289, 30}, nullptr, {}},
    {"BitBtnUltimaCompra", {427, 43, 126, 31}, nullptr, {}},
};

// Searches only the panel's direct children and matches the whole text. It returns the first
// match, or nullptr when none matches.
QLabel *rotulo(QWidget *painel, const QString &texto) {
  for (QLabel *label : painel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
    if (label->text() == texto) return label;
  return nullptr;
}

}  // namespace

TEST_F(PainelLogado, EveryControlAtItsPlaceWithItsLook) {
  item(QStringLiteral("000001"), QStringLiteral("Frasco ambar 100 ml"), QStringLiteral("2.5"), QStringLiteral("3"),
       QStringLiteral("4"));
  inicia(true);
  for (const Posicao &p : kPosicoes) {
    SCOPED_TRACE(p.controle);
    auto *controle = painel().findChild<QWidget *>(QLatin1String(p.controle));
    ASSERT_NE(controle, nullptr);
    // The parent must be the panel itself, so the geometries in the table are in panel
    // coordinates.
    EXPECT_EQ(controle->parentWidget(), &painel());
    EXPECT_EQ(controle->geometry(), p.geometria);
    if (!p.rotulo) continue;
    // The table's label strings carry accented letters in UTF-8, so they are decoded as UTF-8
    // before the text is compared.
    QLabel *label = rotulo(&painel(), QString::fromUtf8(p.rotulo));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), p.rotuloEm);
    EXPECT_EQ(label->font().pixelSize(), 16);
    // p.rotulo is a const char*, so it is wrapped in std::string to compare text rather than
    // pointers. The "Código" label is the only black one; every other label is dark blue.
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              p.rotulo == std::string("Código") ? QColor(Qt::black) : QColor(Qt::darkBlue));
  }
  EXPECT_EQ(rotulo(&painel(), QStringLiteral("Descrição"))->toolTip(),
            QStringLiteral("Consultar Descrição Padrao e Código DCB"));
  // The "ml" unit label sits just right of DBEdit7, which spans x 236 to 370 at y 445.
  EXPECT_EQ(rotulo(&painel(), QStringLiteral("ml"))->pos(), QPoint(378, 448));

  for (QWidget *destaque : {(QWidget *)painel().DBEdit1, (QWidget *)painel().DBEdit8}) {
    EXPECT_EQ(destaque->font().family(), QStringLiteral("Arial Rounded MT Bold"));
    EXPECT_EQ(destaque->font().pixelSize(), 19);
    EXPECT_EQ(destaque->palette().color(QPalette::Text), QColor(Qt::darkBlue));
  }
  EXPECT_EQ(painel().DBMemo1->font().pixelSize(), 19);
  EXPECT_EQ(painel().DBEdit2->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(painel().DBEdit2->font().pixelSize(), 16);

  // Tab stops: the editors but the code, unit and sale price, and two buttons.
  for (QWidget *sem : {(QWidget *)painel().DBEdit50, (QWidget *)painel().DBEditUnid, (QWidget *)painel().DBEdit8,
                       (QWidget *)painel().BotFecharComp, (QWidget *)painel().BitBtn1})
    EXPECT_FALSE(sem->focusPolicy() & Qt::TabFocus) << nome(sem).toStdString();
  EXPECT_TRUE(painel().BitBtn6->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(painel().BitBtnUltimaCompra->focusPolicy() & Qt::TabFocus);

  EXPECT_EQ(painel().DBEdit8->contextMenuPolicy(), Qt::CustomContextMenu);
  // The sale-price editor's custom menu holds exactly one action, the recalculation of all prices.
  EXPECT_EQ(painel().PopupMenu4->actions(), QList<QAction *>{painel().Recalculartodosospreos1});
  EXPECT_EQ(painel().Recalculartodosospreos1->text(), QStringLiteral("Recalcular todos os preços"));
  EXPECT_EQ(painel().DBMemo1->contextMenuPolicy(), Qt::NoContextMenu);
  // The code and unit editors are drawn with the panel's window colour as their base, not the
  // usual editor white.
  for (QWidget *somenteLeitura : {(QWidget *)painel().DBEdit50, (QWidget *)painel().DBEditUnid})
    EXPECT_EQ(somenteLeitura->palette().color(QPalette::Base), painel().palette().color(QPalette::Window));

  // The editors show the row: decimals with the workstation's separator.
  EXPECT_EQ(painel().DBEdit1->text(), QStringLiteral("Frasco ambar 100 ml"));
  EXPECT_EQ(painel().DBEdit50->text(), QStringLiteral("000001"));
  // "2.5" uses a dot because inicia sets the dot as the decimal separator.
  EXPECT_EQ(painel().DBEdit2->text(), QStringLiteral("2.5"));
  EXPECT_EQ(painel().DBEditUnid->text(), QStringLiteral("un"));

  // For a look at both layouts: VELDORIN_SCREENSHOTS=<folder>.
  const QString pasta = qEnvironmentVariable("VELDORIN_SCREENSHOTS");
  // Screenshots are taken only when the variable is set. The second image is grabbed after Edit,
  // so it shows the edit layout.
  if (!pasta.isEmpty()) {
    form().grab().save(pasta + QStringLiteral("/painel_navegacao.png"));
    pressionaEditar();
    form().grab().save(pasta + QStringLiteral("/painel_edicao.png"));
  }
}
