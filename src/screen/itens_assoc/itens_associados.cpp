#include "src/screen/itens_assoc/itens_associados.h"

#include "src/data/colunas.h"
#include "src/data/dm.h"
#include "src/data_aware/db_grid.h"
#include "src/data_aware/db_navigator.h"
#include "src/firebird/database_error.h"
#include "src/platform/message_box.h"
#include "src/screen/itens_assoc/painel_itens.h"
#include "src/screen/itens_assoc/painel_op_comp_itens.h"
#include "src/screen/itens_assoc/resolve_substancia.h"
#include "src/screen/listras_grade.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/porta_tela.h"

#include <algorithm>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

const QString kAssuntoAjuda = QStringLiteral("ITENS ASSOCIADOS - Preenchimento dos campos");
// Rows no one can use, of every packaging item.
const QString kPurga = QStringLiteral("delete from ItensAss where Substancia is null or Unidade is null");
constexpr int kColunaComponente = 0;
constexpr int kColunaQde = 1;

bool ehEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }
bool ehEsc(const QKeyEvent *key) { return key->key() == Qt::Key_Escape; }

}  // namespace

TItensAssociados::TItensAssociados(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent)
    : QObject(parent),
      c_{painel.botaoItens(), painel.painelItens(), painel.painelOpcoesItens(), painel.navegador()},
      GradeItens_(c_.PainelItens->GradeItens),
      GradeOpCompItens_(c_.PainelOpCompItens->GradeOpCompItens),
      tela_(tela),
      dm_(&dm) {
  GradeItens_->setDataSource(&dm_->ItensAss.source);
  GradeItens_->onDrawColumnCell = [this](TDBGrid::CellLook &look) { pintaLinhasPares(*GradeItens_, look); };
  GradeItens_->onCellExit = [this](int coluna, bool mudaLinha) { return GradeItensColExit(coluna, mudaLinha); };
  GradeOpCompItens_->setDataSource(&dm_->CompNome.source);
  ds::DataSource &fonte = dm_->ItensAss.source;
  connect(&fonte, &ds::DataSource::fieldChanged, this, [this](const ds::Field &campo) {
    if (campo.fieldName() == QStringLiteral("SUBSTANCIA")) substanciaDigitada_ = true;
  });
  for (auto sinal : {&ds::DataSource::dataSetChanged, &ds::DataSource::scrolled})
    connect(&fonte, sinal, this, [this] { substanciaDigitada_ = false; });

  GradeItens_->installEventFilter(this);
  GradeItens_->viewport()->setMouseTracking(true);
  GradeItens_->viewport()->installEventFilter(this);
  GradeOpCompItens_->installEventFilter(this);

  connect(c_.BitBtn1, &QPushButton::clicked, this, &TItensAssociados::BitBtn1Click);
  connect(c_.PainelItens->BotFechaItens, &QPushButton::clicked, this, &TItensAssociados::BotFechaItensClick);
  connect(c_.PainelOpCompItens->BotEnterOpItens, &QPushButton::clicked, this, &TItensAssociados::BotEnterOpItensClick);
  connect(c_.PainelOpCompItens->BotEscOpItens, &QPushButton::clicked, this, &TItensAssociados::BotEscOpItensClick);
}

bool TItensAssociados::eventFilter(QObject *watched, QEvent *event) {
  if (!dm_) return false;
  if (watched == GradeItens_->viewport()) {
    if (event->type() == QEvent::MouseMove) GradeItensMouseMove();
    return false;
  }
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Enter and Esc belong to the grids, not to the window's shortcuts.
      auto *key = static_cast<QKeyEvent *>(event);
      if (ehEnter(key) || ehEsc(key)) event->accept();
      return false;
    }
    case QEvent::FocusIn:
      if (watched == GradeItens_) GradeItensEnter();
      return false;
    case QEvent::KeyPress: {
      auto *key = static_cast<QKeyEvent *>(event);
      return watched == GradeItens_ ? GradeItensKeyPress(key) : OpCompItensKeyPress(key);
    }
    default: return false;
  }
}

void TItensAssociados::BitBtn1Click() {
  ds::ClientDataSet &itens = dm_->ItensAss;
  // Without a packaging item there is no list to show.
  if (dm_->Componentes.isEmpty()) return;
  // Read first: a list that cannot be read leaves the screen as it was.
  itens.open();
  tela_.DesabilitaBotoes();
  // The list follows the packaging cursor: it stays on its item while open.
  c_.DBNavigator1->setEnabled(false);
  c_.PainelItens->setGeometry(72, 136, 516, 361);
  c_.PainelItens->show();
  c_.PainelItens->raise();
  if (itens.shownRowCount() == 0) itens.append();
  if (GradeItens_->isVisible() && GradeItens_->isEnabled()) GradeItens_->setFocus();
}

bool TItensAssociados::GradeItensColExit(int coluna, bool mudaLinha) {
  if (movendoSelecao_ || !dm_) return true;
  // The options panel is left only by choosing or abandoning.
  if (opcoesAbertas()) return false;
  if (!ehColunaDescricao(coluna)) return !(mudaLinha && removeSemDescricao());
  const bool podeSair = VerificaSubstanciaItem(coluna);
  return !mudaLinha || podeSair;
}

bool TItensAssociados::GradeItensKeyPress(QKeyEvent *key) {
  if (key->key() == Qt::Key_F1) {
    GradeItensKeyDown(key);
    return true;
  }
  if (ehEnter(key)) {
    GradeItens_->commitCellEditor();
    VerificaSubstanciaItem(GradeItens_->currentIndex().column());
    if (GradeItens_->currentIndex().column() == kColunaComponente) selecionaColuna(kColunaQde);
    return true;
  }
  QPushButton *ok = c_.PainelItens->BotFechaItens;
  if (ehEsc(key) && okCancela_ && ok->isVisible() && ok->isEnabled()) {
    ok->click();
    return true;
  }
  return false;
}

void TItensAssociados::GradeItensKeyDown(QKeyEvent *key) {
  if (key->key() == Qt::Key_F1) tela_.abreAjuda();
}

void TItensAssociados::GradeItensEnter() { tela_.defineAssuntoAjuda(kAssuntoAjuda); }

void TItensAssociados::GradeItensMouseMove() { tela_.defineAssuntoAjuda(kAssuntoAjuda); }

bool TItensAssociados::VerificaSubstanciaItem(int coluna) {
  ds::ClientDataSet &itens = dm_->ItensAss;
  if (!ehColunaDescricao(coluna)) return true;
  if (!itens.isEditing()) return true;
  if (removeSemDescricao()) return false;
  // A description read, stored or taken over was checked already.
  if (!substanciaDigitada_) return true;

  const SubstanciaResolvida resolvida = resolveSubstancia(dm_->SQLQuery1, itens.fieldByName(u"SUBSTANCIA").asString());
  if (!resolvida.encontrada) {
    AbreOpCompItens(resolvida.descricao);
    return false;
  }
  itens.edit();
  itens.fieldByName(u"SUBSTANCIA").setAsString(resolvida.descricao);
  itens.fieldByName(u"UNIDADE").setAsString(resolvida.unidade);
  itens.fieldByName(u"CODIGODOITEMASS").setAsString(resolvida.codigo);
  substanciaDigitada_ = false;
  itens.post();
  // A row the database refused is back as typed, with its reason on the screen.
  return !itens.isEditing();
}

void TItensAssociados::AbreOpCompItens(const QString &nome) {
  ds::DatasetChain &opcoes = dm_->CompNome;
  opcoes.close();
  opcoes.command.setText(colunas::compNome().select(QStringLiteral(" where GRUPO = 'EMB' order by COMPONENTE")));
  opcoes.open();
  opcoes.findNearest(nome);
  c_.PainelOpCompItens->setGeometry(144, 88, 414, 314);
  c_.PainelOpCompItens->show();
  c_.PainelOpCompItens->raise();
  // The items wait for the choice: the options panel is left only by choosing or abandoning.
  c_.PainelItens->setEnabled(false);
  GradeOpCompItens_->setFocus();
  const int linha = std::max(opcoes.shownCurrentRow(), 0);
  GradeOpCompItens_->setCurrentIndex(GradeOpCompItens_->model()->index(linha, 0));
}

bool TItensAssociados::OpCompItensKeyPress(QKeyEvent *key) {
  if (ehEnter(key)) {
    BotEnterOpItensClick();
    return true;
  }
  if (ehEsc(key)) {
    BotEscOpItensClick();
    return true;
  }
  return false;
}

void TItensAssociados::BotEnterOpItensClick() {
  ds::ClientDataSet &opcoes = dm_->CompNome;
  // An empty list offers nothing to take; Esc abandons the row.
  if (!opcoesAbertas() || opcoes.isEmpty()) return;
  ds::ClientDataSet &itens = dm_->ItensAss;
  c_.PainelItens->setEnabled(true);
  itens.edit();
  itens.fieldByName(u"SUBSTANCIA").setAsString(opcoes.fieldByName(u"COMPONENTE").asString());
  itens.fieldByName(u"UNIDADE").setAsString(opcoes.fieldByName(u"UNID").asString());
  itens.fieldByName(u"CODIGODOITEMASS").setAsString(opcoes.fieldByName(u"CODIGO").asString());
  substanciaDigitada_ = false;
  itens.post();
  itens.edit();
  opcoes.close();
  voltaAosItens(kColunaQde);
}

void TItensAssociados::BotEscOpItensClick() {
  if (!opcoesAbertas()) return;
  ds::ClientDataSet &itens = dm_->ItensAss;
  // Abandoning drops a new row; a stored row whose description was being
  // changed keeps what it had.
  itens.cancel();
  if (itens.shownRowCount() == 0)
    itens.append();
  else
    itens.edit();
  dm_->CompNome.close();
  voltaAosItens(kColunaComponente);
}

void TItensAssociados::voltaAosItens(int coluna) {
  c_.PainelItens->setEnabled(true);
  c_.PainelOpCompItens->hide();
  c_.PainelItens->BotFechaItens->setEnabled(true);
  okCancela_ = true;
  GradeItens_->setFocus();
  selecionaColuna(coluna);
}

void TItensAssociados::BotFechaItensClick() {
  if (opcoesAbertas()) return;
  ds::ClientDataSet &itens = dm_->ItensAss;
  GradeItens_->commitCellEditor();
  // A new row with no description is no item: nothing typed into it is stored.
  if (itens.state() == ds::DataSetState::Insert && itens.fieldByName(u"SUBSTANCIA").asString().isEmpty())
    itens.cancel();
  try {
    itens.post();
  } catch (const EDatabaseError &falha) {
    if (falha.connectionLost()) throw;
    showMessage(falha.message());
    return;
  }
  // Refused by the database: the row is back as typed and the reason was
  // shown; the panel stays, so that nothing typed is lost unnoticed.
  if (itens.isEditing()) return;

  try {
    dm_->sqlcon1.executeDirect(kPurga);
  } catch (const EDatabaseError &falha) {
    // The user's rows are stored; only the clean-up was refused.
    if (falha.connectionLost()) throw;
    showMessage(falha.message());
  }
  if (itens.isOpen() && itens.changeCount() == 0) itens.refresh();
  c_.PainelItens->hide();
  c_.DBNavigator1->setEnabled(true);
  tela_.HabilitaBotoes();
  if (tela_.descricaoAcessivel()) tela_.focaDescricao();
}

bool TItensAssociados::ehColunaDescricao(int coluna) const {
  const ds::Field *campo = GradeItens_->fieldAt(coluna);
  return campo && campo->fieldName().toUpper() == QStringLiteral("SUBSTANCIA");
}

bool TItensAssociados::opcoesAbertas() const { return c_.PainelOpCompItens->isVisible(); }

bool TItensAssociados::removeSemDescricao() {
  ds::ClientDataSet &itens = dm_->ItensAss;
  if (!itens.isEditing()) return false;
  const QString descricao = itens.fieldByName(u"SUBSTANCIA").asString();
  if (!descricao.isEmpty() && descricao.front() != u' ') return false;
  // A new row is simply dropped; a stored one is deleted from the database.
  itens.deleteRecord();
  // The list keeps a row to type into while the panel is open.
  if (itens.shownRowCount() == 0) itens.append();
  return true;
}

void TItensAssociados::selecionaColuna(int coluna) {
  QScopedValueRollback guarda(movendoSelecao_, true);
  const int linha = std::max(dm_->ItensAss.shownCurrentRow(), 0);
  GradeItens_->setCurrentIndex(GradeItens_->model()->index(linha, coluna));
}
