/*
 * Builds the packaging panel: a form of labelled editors for one component record, the record
 * navigator, the function buttons and all side panels. ligaAosDados later binds the navigator and
 * each editor to a data source by column name. The accessors and the two widget lists let the
 * screen's controllers reach widgets by role. A palette change repaints the two read-only editors.
 */
#include "src/screen/painel_componentes.h"

#include "src/data/colunas.h"
#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_memo.h"
#include "src/data_aware/db_navigator.h"
#include "src/platform/widget_look.h"
#include "src/screen/especificacoes/painel_especificacoes.h"
#include "src/screen/formas/painel_forma_far.h"
#include "src/screen/formas/painel_tabela_comp.h"
#include "src/screen/itens_assoc/painel_itens.h"
#include "src/screen/itens_assoc/painel_op_comp_itens.h"
#include "src/screen/pesquisa/painel_pesquisa.h"
#include "src/screen/pesquisa/painel_resultados.h"
#include "src/screen/ultima_compra/painel_ultima_compra.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

QFont arial(int pixels) { return fontPixels(QStringLiteral("Arial"), pixels); }
// A bold rounded face for the two editors meant to stand out, the description and the sale price.
QFont arialRounded() { return fontPixels(QStringLiteral("Arial Rounded MT Bold"), 19, true); }

// Labels end just left of their editor; the given point is their left edge.
QLabel *rightAlignedLabel(QWidget *parent, const QString &text, QPoint at, const QColor &colour) {
  auto *label = new QLabel(text, parent);
  label->setFont(arial(16));
  setColour(label, QPalette::WindowText, colour);
  // adjustSize fixes the label's width from its text and font, which the fixed left edges passed
  // by the callers depend on.
  label->adjustSize();
  label->move(at);
  return label;
}

}  // namespace

TPainelComponentes::TPainelComponentes(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PainelComponentes"));
  setAutoFillBackground(true);

  DBNavigator1 = new TDBNavigator(this);
  DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
  DBNavigator1->setGeometry(12, 10, 290, 31);

  DBEdit1 = addEditor("DBEdit1", "Descrição", {154, 100}, {236, 94, 504, 30});
  DBEdit1->setFont(arialRounded());
  setColour(DBEdit1, QPalette::Text, Qt::darkBlue);
  // The tooltip goes on the direct child label whose buddy is the description editor; only
  // addEditor's captions exist at this point.
  for (QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
    if (label->buddy() == DBEdit1) label->setToolTip(QStringLiteral("Consultar Descrição Padrao e Código DCB"));
  DBEdit4 = addEditor("DBEdit4", "Descr. Abrev./Formatada", {53, 132}, {236, 128, 445, 26});

  rightAlignedLabel(this, QStringLiteral("Ficha técnica"), {405, 165}, Qt::darkBlue);
  DBMemo1 = new TDBMemo(this);
  DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  DBMemo1->setGeometry(405, 186, 332, 82);
  DBMemo1->setFont(arial(19));
  // The technical sheet takes at most 80 characters, Tab moves the focus instead of inserting a
  // tab, and the default context menu is off.
  DBMemo1->setMaxLength(80);
  DBMemo1->setTabChangesFocus(true);
  DBMemo1->setContextMenuPolicy(Qt::NoContextMenu);

  DBEdit50 = addEditor("DBEdit50", "Código", {174, 163}, {236, 159, 134, 26});
  // Read-only with click focus only, so Tab passes over the code even though it is in the tab
  // chain.
  DBEdit50->setReadOnly(true);
  DBEdit50->setFocusPolicy(Qt::ClickFocus);
  DBEdit2 = addEditor("DBEdit2", "Custo Unit. R$", {126, 195}, {236, 191, 134, 26});
  DBEdit5 = addEditor("DBEdit5", "Multiplicador", {138, 226}, {236, 223, 134, 26});

  auto *frameVenda = new QFrame(this);
  frameVenda->setFrameShape(QFrame::Panel);
  frameVenda->setFrameShadow(QFrame::Raised);
  frameVenda->setGeometry(51, 487, 344, 41);
  DBEdit8 = addEditor("DBEdit8", "Valor Unit. Venda R$", {82, 500}, {236, 494, 134, 30});
  DBEdit8->setFont(arialRounded());
  setColour(DBEdit8, QPalette::Text, Qt::darkBlue);
  DBEdit8->setFocusPolicy(Qt::ClickFocus);
  PopupMenu4 = new QMenu(this);
  PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
  Recalculartodosospreos1 = PopupMenu4->addAction(QStringLiteral("Recalcular todos os preços"));
  Recalculartodosospreos1->setObjectName(QStringLiteral("Recalculartodosospreos1"));
  // The sale price shows its own menu, holding the recalculation action, at the clicked point
  // mapped to screen coordinates.
  DBEdit8->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBEdit8, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { PopupMenu4->exec(DBEdit8->mapToGlobal(at)); });

  DBEditUnid = addEditor("DBEditUnid", "Unidade", {167, 258}, {237, 254, 41, 26});
  // Like the code, the unit is read-only and skipped by Tab.
  DBEditUnid->setReadOnly(true);
  DBEditUnid->setFocusPolicy(Qt::ClickFocus);
  DBEdit6 = addEditor("DBEdit6", "Divisor de Unidade", {92, 290}, {236, 286, 134, 26});
  DBEdit25 = addEditor("DBEdit25", "Estoque Mínimo", {114, 321}, {236, 318, 134, 26});
  DBEdit90 = addEditor("DBEdit90", "Estoque Máximo", {109, 352}, {236, 349, 134, 26});
  DBEdit16 = addEditor("DBEdit16", "Custo Fixo", {151, 384}, {236, 381, 134, 26});
  DBEdit3 = addEditor("DBEdit3", "Formas farmacêuticas", {70, 416}, {236, 413, 504, 26});
  DBEdit7 = addEditor("DBEdit7", "Volume", {174, 448}, {236, 445, 134, 26});
  // A unit caption after the volume, styled like the other captions but not a buddy of any editor.
  rightAlignedLabel(this, QStringLiteral("ml"), {378, 448}, Qt::darkBlue);

  // Painted once here, and again by changeEvent on every palette change.
  pintaSomenteLeitura();

  BotFecharComp = addButton("BotFecharComp", QStringLiteral("&Fechar"), {653, 10, 97, 65});
  botgradecomp = addButton("botgradecomp", QStringLiteral("&Tabela"), {555, 10, 97, 65});
  BotPesqcomp = addButton("BotPesqcomp", QStringLiteral("Pes&quisar"), {426, 10, 127, 31});
  BitBtn1 = addButton("BitBtn1", QStringLiteral("&Itens assoc."), {304, 10, 120, 65});
  BitBtn6 = addButton("BitBtn6", QStringLiteral("Especificações para o C.Q."), {13, 44, 289, 30});
  BitBtnUltimaCompra = addButton("BitBtnUltimaCompra", QStringLiteral("Última Compra"), {427, 43, 126, 31});
  // Focus policy is set after addButton, so these two buttons become reachable by Tab as well as
  // by click.
  BitBtn6->setFocusPolicy(Qt::StrongFocus);
  BitBtnUltimaCompra->setFocusPolicy(Qt::StrongFocus);

  Panel9 = new TPainelPesquisa(this);
  PainelPesqComp = new TPainelResultados(this);
  // The search text editor belongs to the search panel; it is kept here so it can be switched
  // along with the form's fields.
  NomeComponente = Panel9->NomeComponente;
  pnlTabelaComp = new TPainelTabelaComp(this);
  PainelFormaFar = new TPainelFormaFar(this);
  PainelItens = new TPainelItens(this);
  PainelOpCompItens = new TPainelOpCompItens(this);
  PainelEspecificacoes = new TPainelEspecificacoes(this);
  // The side panels are created after the form, so as later siblings they stack above it.
  pnl_UltimaCompra = new TPainelUltimaCompra(this);

  // The panel's own tab positions; the side panels take the ones between.
  const QList<QWidget *> ordemTab = {DBEdit1,    DBEdit4,       DBMemo1,      DBEdit50,    DBEdit2,
                                     DBEdit5,    BotFecharComp, botgradecomp, BotPesqcomp, DBEdit8,
                                     DBEditUnid, DBEdit6,       DBEdit25,     DBEdit90,    DBEdit16,
                                     DBEdit3,    DBEdit7,       BitBtn6,      BitBtn1,     BitBtnUltimaCompra};
  // Links consecutive pairs: the 20 widgets give 19 setTabOrder calls, from DBEdit1 to
  // BitBtnUltimaCompra.
  for (qsizetype i = 1; i < ordemTab.size(); ++i) setTabOrder(ordemTab[i - 1], ordemTab[i]);
}

void TPainelComponentes::ligaAosDados(ds::DataSource *fonte) {
  DBNavigator1->setDataSource(fonte);
  using namespace colunas::componen;
  // Each editor paired with its packaging column; the UTF-16 column constants become QStrings as
  // each one is bound.
  const std::pair<BoundEditor *, const char16_t *> ligacoes[] = {
      {DBEdit1, COMPONENTE},  {DBEdit4, EXCIPIENTE4},     {DBMemo1, FICHATECNICA},   {DBEdit50, CODIGO},
      {DBEdit2, CUSTOUNITR},  {DBEdit5, MULTIPLICADOR},   {DBEdit8, PRECOR},         {DBEditUnid, UNID},
      {DBEdit6, DIVISORUNID}, {DBEdit25, ESTOQUECRITICO}, {DBEdit90, ESTOQUEMAXIMO}, {DBEdit16, CUSTOFIXO},
      {DBEdit3, GRUPOPRECO},  {DBEdit7, DOSAGEMMAX},
  };
  for (const auto &[editor, coluna] : ligacoes) {
    editor->setDataSource(fonte);
    editor->setDataField(QString::fromUtf16(coluna));
  }
}

void TPainelComponentes::escondeSeletorFormas() { PainelFormaFar->hide(); }

QList<QPushButton *> TPainelComponentes::botoesPrincipais() const {
  // Six buttons; the navigator and the side panels are not among them.
  return {BotFecharComp, botgradecomp, BotPesqcomp, BitBtnUltimaCompra, BitBtn1, BitBtn6};
}

QList<QWidget *> TPainelComponentes::camposComutados() const {
  // Twelve widgets. The description editor is left out because comutaCampos enables it separately,
  // and the abbreviated description and volume editors are never switched.
  return {DBMemo1,  DBEdit2,  DBEditUnid, DBEdit5,        DBEdit6,  DBEdit8,
          DBEdit25, DBEdit90, DBEdit50,   NomeComponente, DBEdit16, DBEdit3};
}

void TPainelComponentes::changeEvent(QEvent *event) {
  // The base class runs first; the read-only colours are then taken again from the new palette's
  // window colour, which would otherwise stay at the old one.
  QFrame::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) pintaSomenteLeitura();
}

void TPainelComponentes::pintaSomenteLeitura() {
  // Base is set to the window colour so that these two editors blend into the panel around them.
  for (TDBEdit *somenteLeitura : {DBEdit50, DBEditUnid})
    setColour(somenteLeitura, QPalette::Base, palette().color(QPalette::Window));
}

TDBEdit *TPainelComponentes::addEditor(const char *name, const char *label, QPoint labelAt, QRect geometry) {
  // Only the code editor's caption is black; every other caption is dark blue.
  const bool codeLabel = qstrcmp(name, "DBEdit50") == 0;
  QLabel *caption =
      rightAlignedLabel(this, QString::fromUtf8(label), labelAt, codeLabel ? QColor(Qt::black) : QColor(Qt::darkBlue));
  auto *editor = new TDBEdit(this);
  editor->setObjectName(QLatin1String(name));
  // The buddy link is what the description tooltip search in the constructor relies on.
  caption->setBuddy(editor);
  // The one caption the context help names.
  if (qstrcmp(name, "DBEdit90") == 0) caption->setObjectName(QStringLiteral("Label357"));
  editor->setGeometry(geometry);
  // Every editor gets Arial 16; the description and sale price editors replace it afterwards.
  editor->setFont(arial(16));
  return editor;
}

QPushButton *TPainelComponentes::addButton(const char *name, const QString &caption, QRect geometry) {
  return unfocusedButton(this, name, caption, geometry);
}

QFrame *TPainelComponentes::addSidePanel(const char *name) {
  auto *panel = new QFrame(this);
  panel->setObjectName(QLatin1String(name));
  // A side panel made this way has a plain frame and starts hidden.
  framePanel(panel, QFrame::Plain);
  panel->hide();
  return panel;
}
