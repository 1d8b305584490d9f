#include "src/screen/precos/regras_precos.h"

#include "src/data_aware/db_edit.h"
#include "src/dataset/client_dataset.h"
#include "src/firebird/value.h"
#include "src/platform/message_box.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/precos/calcula_preco.h"
#include "src/screen/precos/recalcula_precos.h"

#include <QAction>
#include <QMouseEvent>

namespace {

const QChar CR = u'\r';
constexpr double kCustoMinimo = 0.0001;

QString mensagemCustoMinimo() {
  return QStringLiteral("Atenção: O Valor Unitário não pode ser menor que \"R$ 0.0001\",") + CR +
         QStringLiteral("Favor Corrigir!");
}

const QString kAcessoNegado = QStringLiteral(
    "Acesso negado. Você precisar ter permissão de acesso ao módulo financeiro para acessar este campo.");

}  // namespace

RegrasPrecos::RegrasPrecos(TPainelComponentes &painel, ds::ClientDataSet &componentes,
                           std::function<bool()> acessoFinanceiro, QObject *parent)
    : QObject(parent), painel_(painel), componentes_(componentes), acessoFinanceiro_(std::move(acessoFinanceiro)) {
  painel_.DBEdit2->onExit = [this] { DBEdit2Exit(); };
  painel_.DBEdit5->onExit = [this] { DBEdit5Exit(); };
  painel_.DBEdit6->onExit = [this] { DBEdit6Exit(); };
  painel_.DBEdit2->onEnter = [this] { DBEdit2Enter(); };
  painel_.DBEdit5->onEnter = [this] { DBEdit5Enter(); };
  painel_.DBEdit16->onEnter = [this] { DBEdit16Enter(); };
  guardaCliques(painel_.DBEdit2, [this] { DBEdit2Click(); });
  guardaCliques(painel_.DBEdit5, [this] { DBEdit5Click(); });
  guardaCliques(painel_.DBEdit16, [this] { DBEdit16Click(); });
  guardaPrecoDeVenda(painel_.DBEdit8);
  connect(painel_.Recalculartodosospreos1, &QAction::triggered, this, &RegrasPrecos::Recalculartodosospreos1Click);
}

void RegrasPrecos::guardaPrecoDeVenda(TDBEdit *editor) {
  editor->onEnter = [this] { DBEdit8Enter(); };
  guardaCliques(editor, [this] { DBEdit8Click(); });
}

void RegrasPrecos::guardaCliques(TDBEdit *editor, std::function<void()> click) {
  cliques_.insert(editor, std::move(click));
  editor->installEventFilter(this);
}

bool RegrasPrecos::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    const auto click = cliques_.constFind(watched);
    if (click != cliques_.constEnd()) (*click)();
  }
  return QObject::eventFilter(watched, event);
}

void RegrasPrecos::DBEdit2Exit() {
  if (!acessoFinanceiro_()) {
    painel_.DBEditUnid->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The column has taken the text already; an empty one passes.
  const std::optional<fb::Decimal> custo =
      fb::Decimal::fromString(painel_.DBEdit2->text().trimmed(), componentes_.decimalSeparator());
  if ((custo ? custo->toDouble() : kCustoMinimo) < kCustoMinimo) {
    showMessage(mensagemCustoMinimo());
    painel_.DBEdit2->setFocus(Qt::OtherFocusReason);
    return;
  }
  CalculaPreco(componentes_);
}

void RegrasPrecos::DBEdit5Exit() {
  if (acessoFinanceiro_())
    CalculaPreco(componentes_);
  else
    painel_.DBEditUnid->setFocus(Qt::OtherFocusReason);
}

void RegrasPrecos::DBEdit6Exit() { CalculaPreco(componentes_); }

void RegrasPrecos::Recalculartodosospreos1Click() { RecalculaTodosOsPrecos(componentes_, painel_.window()); }

void RegrasPrecos::afastaSemAcesso(QWidget *destino) {
  if (!acessoFinanceiro_()) destino->setFocus(Qt::OtherFocusReason);
}

void RegrasPrecos::DBEdit2Enter() { afastaSemAcesso(painel_.DBEditUnid); }

void RegrasPrecos::DBEdit5Enter() {
  painel_.escondeSeletorFormas();
  afastaSemAcesso(painel_.DBEditUnid);
}

void RegrasPrecos::DBEdit16Enter() {
  painel_.escondeSeletorFormas();
  afastaSemAcesso(painel_.DBEdit3);
}

void RegrasPrecos::DBEdit8Enter() { afastaSemAcesso(painel_.DBEditUnid); }

void RegrasPrecos::avisaSemAcesso() {
  if (!acessoFinanceiro_()) showMessage(kAcessoNegado);
}

void RegrasPrecos::DBEdit2Click() { avisaSemAcesso(); }
void RegrasPrecos::DBEdit5Click() { avisaSemAcesso(); }
void RegrasPrecos::DBEdit16Click() { avisaSemAcesso(); }
void RegrasPrecos::DBEdit8Click() { avisaSemAcesso(); }
