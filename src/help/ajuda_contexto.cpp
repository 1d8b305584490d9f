#include "src/help/ajuda_contexto.h"

#include "src/help/ajuda.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

const QString AjudaContexto::kAssuntoTelaPrincipal = QStringLiteral("CADASTRO DE MATÉRIAS PRIMAS ALOPÁTICAS");

namespace {

enum Quando { CliqueDireito = 1, EntradaDoFoco = 2, MovimentoDoMouse = 4 };

struct Assunto {
  const char *controle;
  const char *assunto;  // none: the control keeps the current subject
  bool menuAjuda;       // false: the control keeps its own menu
  int quando = CliqueDireito;
};

// Set on a right-click, before the control's menu shows (and for the
// navigator when the focus enters it too).
const Assunto kCliqueDireito[] = {
    {"DBNavigator1", "NAVEGADOR", true, CliqueDireito | EntradaDoFoco},
    {"DBEdit1", "MATÉRIAS PRIMAS ALOPÁTICAS - CAMPO DESCRIÇÃO", true},
    {"DBEdit4", "EMBALAGEM - DESCRIÇÃO ABREVIADA/FORMATADA", true},
    {"DBEdit50", "CÓDIGO", true},
    {"DBEdit2", "CUSTO UNITÁRIO R$", true},
    {"DBEdit5", "MULTIPLICADOR", true},
    {"DBEditUnid", "UNIDADE", true},
    {"DBEdit6", "DIVISOR DE UNIDADE", true},
    {"DBEdit25", "ESTOQUE MÍNIMO", true},
    {"DBEdit90", "ESTOQUE MÁXIMO", true},
    {"DBEdit16", "CUSTO FIXO", true},
    {"DBEdit7", "EMBALAGEM - VOLUME", true},
    {"DBEdit3", "EMBALAGEM - FORMA FARMACÊUTICA", false},
    {"DBEdit8", "VALOR UNITÁRIO DE VENDA", false},
    {"BotPesqcomp", "PESQUISAR", true},
    {"botgradecomp", "TABELA", true},
    {"BotFecharComp", "FECHAR - Cad. Matérias Primas", true},
    {"NomeComponente", "PESQUISAR DESCRIÇÃO", true},
    {"BitBtn1", nullptr, true},
    {"Label357", nullptr, true},
};

}  // namespace

QStringList AjudaContexto::assuntos() {
  QStringList todos{kAssuntoTelaPrincipal};
  for (const Assunto &item : kCliqueDireito)
    if (item.assunto) todos << QString::fromUtf8(item.assunto);
  return todos;
}

AjudaContexto::AjudaContexto(QWidget &janela, TDM &dm) : QObject(&janela), janela_(janela), dm_(dm) {
  PopupMenu1 = new QMenu(&janela);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QAction *ajuda = PopupMenu1->addAction(QStringLiteral("Ajuda"));
  ajuda->setObjectName(QStringLiteral("ManualdeOperao1"));
  connect(ajuda, &QAction::triggered, this, &AjudaContexto::ManualdeOperao1Click);

  // One filter over the whole program: the focus entering the panel is seen
  // before the control that takes it, so that the control's own subject
  // wins, as the panel is entered first.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) { ultimoFoco_ = agora; });
  for (const Assunto &item : kCliqueDireito) {
    auto *controle = janela.findChild<QWidget *>(QLatin1String(item.controle));
    if (!controle) continue;
    if (item.assunto) liga(controle, QString::fromUtf8(item.assunto), item.quando);
    if (item.menuAjuda) ofereceMenu(controle);
  }
  painel_ = janela.findChild<QWidget *>(QStringLiteral("PainelComponentes"));
  if (painel_) liga(painel_, kAssuntoTelaPrincipal, MovimentoDoMouse);
}

void AjudaContexto::liga(QWidget *controle, const QString &assunto, int quando) {
  assuntos_[controle] = {assunto, quando};
  if (quando & MovimentoDoMouse) controle->setMouseTracking(true);
}

void AjudaContexto::ofereceMenu(QWidget *controle) {
  controle->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(controle, &QWidget::customContextMenuRequested, this,
          [this, controle](const QPoint &onde) { PopupMenu1->exec(controle->mapToGlobal(onde)); });
}

bool AjudaContexto::eventFilter(QObject *watched, QEvent *event) {
  // Every event of the program passes here: only the three that set a
  // subject are looked at.
  int quando = 0;
  switch (event->type()) {
    case QEvent::ContextMenu: quando = CliqueDireito; break;
    case QEvent::FocusIn: quando = EntradaDoFoco; break;
    case QEvent::MouseMove: quando = MovimentoDoMouse; break;
    default: return false;
  }
  if (quando == EntradaDoFoco && watched->isWidgetType() && dentroDoPainel(static_cast<QWidget *>(watched)) &&
      !dentroDoPainel(ultimoFoco_))
    defineAssuntoAjuda(kAssuntoTelaPrincipal);
  const auto ligado = assuntos_.constFind(watched);
  if (ligado != assuntos_.cend() && (ligado->second & quando)) defineAssuntoAjuda(ligado->first);
  return false;
}

bool AjudaContexto::dentroDoPainel(const QWidget *controle) const {
  return painel_ && controle && (controle == painel_ || painel_->isAncestorOf(controle));
}

void AjudaContexto::ManualdeOperao1Click() { AbreAjuda(dm_, &janela_); }
