/*
 * Attaches the price rules to the packaging panel's editors. Leaving the cost, multiplier or
 * divisor recomputes the sale price. Entering the cost, multiplier, fixed-cost or sale-price
 * editor without the financial right sends the focus elsewhere, and a left click on them shows the
 * denial. Click handlers are kept in `cliques_`, keyed by editor, and run from `eventFilter`. The
 * "recalculate all" action asks for confirmation and then hands over to `RecalculaTodosOsPrecos`.
 */
#include "src/screen/precos/regras_precos.h"

#include "src/data/dm.h"
#include "src/data_aware/db_edit.h"
#include "src/dataset/client_dataset.h"
#include "src/firebird/value.h"
#include "src/platform/message_box.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/porta_tela.h"
#include "src/screen/precos/calcula_preco.h"
#include "src/screen/precos/recalcula_precos.h"

#include <QAction>
#include <QMouseEvent>

namespace {

const QChar CR = u'\r';
// The smallest unit cost accepted, one unit of the four-decimal price.
constexpr double kCustoMinimo = 0.0001;

QString mensagemCustoMinimo() {
  // CR splits the warning into two lines.
  return QStringLiteral("Atenção: O Valor Unitário não pode ser menor que \"R$ 0.0001\",") + CR +
         QStringLiteral("Favor Corrigir!");
}

const QString kAcessoNegado = QStringLiteral(
    "Acesso negado. Você precisar ter permissão de acesso ao módulo financeiro para acessar este campo.");

}  // namespace

RegrasPrecos::RegrasPrecos(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent)
    : QObject(parent), painel_(painel), dm_(dm), componentes_(dm.Componentes), tela_(tela) {
  painel_.editorCusto()->onExit = [this] { DBEdit2Exit(); };
  painel_.editorMultiplicador()->onExit = [this] { DBEdit5Exit(); };
  painel_.editorDivisor()->onExit = [this] { DBEdit6Exit(); };
  painel_.editorCusto()->onEnter = [this] { DBEdit2Enter(); };
  painel_.editorMultiplicador()->onEnter = [this] { DBEdit5Enter(); };
  painel_.editorCustoFixo()->onEnter = [this] { DBEdit16Enter(); };
  // The divisor has no click handler, and its exit does not check the financial right.
  guardaCliques(painel_.editorCusto(), [this] { DBEdit2Click(); });
  guardaCliques(painel_.editorMultiplicador(), [this] { DBEdit5Click(); });
  guardaCliques(painel_.editorCustoFixo(), [this] { DBEdit16Click(); });
  guardaPrecoDeVenda(painel_.editorPrecoVenda());
  connect(painel_.acaoRecalculaPrecos(), &QAction::triggered, this, &RegrasPrecos::Recalculartodosospreos1Click);
}

void RegrasPrecos::guardaPrecoDeVenda(TDBEdit *editor) {
  editor->onEnter = [this] { DBEdit8Enter(); };
  guardaCliques(editor, [this] { DBEdit8Click(); });
}

void RegrasPrecos::guardaCliques(TDBEdit *editor, std::function<void()> click) {
  // A second registration for the same editor replaces the earlier callback.
  cliques_.insert(editor, std::move(click));
  editor->installEventFilter(this);
}

bool RegrasPrecos::eventFilter(QObject *watched, QEvent *event) {
  // Reacts to the release of the left button, so a click counts once.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    const auto click = cliques_.constFind(watched);
    if (click != cliques_.constEnd()) (*click)();
  }
  // The event is never swallowed; the editor still receives the click.
  return QObject::eventFilter(watched, event);
}

void RegrasPrecos::DBEdit2Exit() {
  // Without the right, no price is computed and the focus moves on to the unit editor.
  if (!tela_.acessoFinanceiro()) {
    painel_.editorUnidade()->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The column has taken the text already; an empty one passes.
  const std::optional<fb::Decimal> custo =
      fb::Decimal::fromString(painel_.editorCusto()->text().trimmed(), componentes_.decimalSeparator());
  // For "0,00005" the cost is 0.00005, below 0.0001, so the warning shows and the focus goes back
  // to the cost. Empty or unreadable text counts as the minimum and passes.
  if ((custo ? custo->toDouble() : kCustoMinimo) < kCustoMinimo) {
    showMessage(mensagemCustoMinimo());
    painel_.editorCusto()->setFocus(Qt::OtherFocusReason);
    return;
  }
  CalculaPreco(componentes_);
}

void RegrasPrecos::DBEdit5Exit() {
  if (tela_.acessoFinanceiro())
    CalculaPreco(componentes_);
  else
    painel_.editorUnidade()->setFocus(Qt::OtherFocusReason);
}

// Recomputes without checking the financial right.
void RegrasPrecos::DBEdit6Exit() { CalculaPreco(componentes_); }

// Every price of the register changes: only who may see prices starts it,
// and only after saying how many items it touches.
void RegrasPrecos::Recalculartodosospreos1Click() {
  if (!tela_.acessoFinanceiro()) {
    showMessage(kAcessoNegado);
    return;
  }
  componentes_.checkBrowseMode();
  // The count is taken after any pending change is stored. Exactly 1 gets the singular question; 0
  // or many get the plural.
  const int itens = componentes_.recordCount();
  const QString pergunta = itens == 1 ? QStringLiteral("Será recalculado o preço de venda de 1 embalagem. Continuar?")
                                      : QStringLiteral(
                                            "Serão recalculados os preços de venda de %1 embalagens. "
                                            "Continuar?")
                                            .arg(itens);
  if (!askQuestion(pergunta)) return;
  // The panel's top-level window is the parent of the progress dialog.
  RecalculaTodosOsPrecos(dm_, painel_.window());
}

void RegrasPrecos::afastaSemAcesso(QWidget *destino) {
  // Only the focus moves here; the denial message comes from the click handlers.
  if (!tela_.acessoFinanceiro()) destino->setFocus(Qt::OtherFocusReason);
}

void RegrasPrecos::DBEdit2Enter() { afastaSemAcesso(painel_.editorUnidade()); }

void RegrasPrecos::DBEdit5Enter() {
  // Hides the forms picker before applying the financial guard.
  painel_.escondeSeletorFormas();
  afastaSemAcesso(painel_.editorUnidade());
}

void RegrasPrecos::DBEdit16Enter() {
  painel_.escondeSeletorFormas();
  afastaSemAcesso(painel_.editorFormas());
}

void RegrasPrecos::DBEdit8Enter() { afastaSemAcesso(painel_.editorUnidade()); }

void RegrasPrecos::avisaSemAcesso() {
  if (!tela_.acessoFinanceiro()) showMessage(kAcessoNegado);
}

void RegrasPrecos::DBEdit2Click() { avisaSemAcesso(); }
void RegrasPrecos::DBEdit5Click() { avisaSemAcesso(); }
void RegrasPrecos::DBEdit16Click() { avisaSemAcesso(); }
void RegrasPrecos::DBEdit8Click() { avisaSemAcesso(); }
