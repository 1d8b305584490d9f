/*
 * Builds and drives the window that adds a test with its specification to one packaging item,
 * reading and writing through the functions on the shared connection. The constructor lays out the
 * widgets, shows the item's description and loads both tables; when the item is not found it
 * disables adding. A click on Adicionar, or Enter in the specification field, validates the two
 * texts, stores them, reports the outcome in the status label and reloads both tables. The stored
 * specifications are kept in a member list so that typing a test narrows the lower table without
 * another query, and a click on one of its rows copies that row into the fields.
 */
#include "tools/solvantique/janela_solvantique.h"

#include "src/firebird/database_error.h"
#include "src/platform/win1252.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace solvantique {
namespace {

// The database holds Windows-1252: a character it cannot store is refused where it is typed.
class Texto1252 : public QValidator {
 public:
  using QValidator::QValidator;
  // Runs on every edit, so returning Invalid undoes the keystroke or paste itself; the beep is the
  // only feedback.
  State validate(QString &texto, int &) const override {
    if (win1252::canEncode(texto)) return Acceptable;
    QApplication::beep();
    return Invalid;
  }
};

// The validator is parented to the field and goes with it; the length limit is both enforced and
// shown in the placeholder.
QLineEdit *editor(QWidget *parent, const char *nome, int limite) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(nome));
  edit->setMaxLength(limite);
  edit->setValidator(new Texto1252(edit));
  edit->setPlaceholderText(QStringLiteral("até %1 caracteres").arg(limite));
  return edit;
}

// Starts with no rows and two read-only columns, selecting one whole row at a time; rows come only
// from preenche.
QTableWidget *tabela(QWidget *parent, const char *nome) {
  auto *t = new QTableWidget(0, 2, parent);
  t->setObjectName(QLatin1String(nome));
  t->setHorizontalHeaderLabels({QStringLiteral("Ensaio"), QStringLiteral("Especificação")});
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->verticalHeader()->hide();
  t->setColumnWidth(0, 180);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// Replaces the whole content: extra old rows are dropped, and each cell gets a new item owned by
// the table, so earlier item pointers become invalid.
void preenche(QTableWidget *t, const QList<Especificacao> &linhas) {
  t->setRowCount(int(linhas.size()));
  for (int i = 0; i < linhas.size(); ++i) {
    t->setItem(i, 0, new QTableWidgetItem(linhas[i].ensaio));
    t->setItem(i, 1, new QTableWidgetItem(linhas[i].especificacao));
  }
}

// Modal: returns only after the user closes the box.
void aviso(QWidget *parent, const QString &texto) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Solvantique"), texto, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

JanelaSolvantique::JanelaSolvantique(fb::Connection &conexao, QString codigo, QWidget *parent)
    : QWidget(parent), conexao_(conexao), codigo_(std::move(codigo)) {
  setObjectName(QStringLiteral("JanelaSolvantique"));
  setWindowTitle(QStringLiteral("Solvantique - Especificações para Controle de Qualidade"));
  resize(720, 560);

  descricao = new QLabel(this);
  descricao->setObjectName(QStringLiteral("descricao"));
  QFont negrito = descricao->font();
  negrito.setBold(true);
  negrito.setPixelSize(15);
  descricao->setFont(negrito);
  QPalette azul = descricao->palette();
  azul.setColor(QPalette::WindowText, QColor(0, 0, 128));
  descricao->setPalette(azul);

  ensaiosDoItem = tabela(this, "ensaiosDoItem");
  editEnsaio = editor(this, "editEnsaio", kLimiteEnsaio);
  editEspecificacao = editor(this, "editEspecificacao", kLimiteEspecificacao);
  cadastradas = tabela(this, "cadastradas");
  botaoAdicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
  botaoAdicionar->setObjectName(QStringLiteral("botaoAdicionar"));
  botaoAdicionar->setDefault(true);
  botaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  botaoFechar->setObjectName(QStringLiteral("botaoFechar"));
  botaoFechar->setShortcut(Qt::Key_Escape);
  situacao = new QLabel(this);
  situacao->setObjectName(QStringLiteral("situacao"));
  situacao->setWordWrap(true);

  auto *campos = new QFormLayout;
  campos->addRow(QStringLiteral("&Ensaio"), editEnsaio);
  campos->addRow(QStringLiteral("E&specificação"), editEspecificacao);
  auto *botoes = new QHBoxLayout;
  botoes->addWidget(situacao, 1);
  botoes->addWidget(botaoAdicionar);
  botoes->addWidget(botaoFechar);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(descricao);
  layout->addWidget(new QLabel(QStringLiteral("Ensaios desta embalagem"), this));
  layout->addWidget(ensaiosDoItem, 1);
  layout->addLayout(campos);
  layout->addWidget(new QLabel(QStringLiteral("Especificações cadastradas (clique para escolher)"), this));
  layout->addWidget(cadastradas, 1);
  layout->addLayout(botoes);

  connect(botaoAdicionar, &QPushButton::clicked, this, &JanelaSolvantique::adicionaClick);
  connect(botaoFechar, &QPushButton::clicked, this, &QWidget::close);
  // Enter in the test field only moves on to the specification; Enter there adds.
  connect(editEnsaio, &QLineEdit::returnPressed, editEspecificacao, qOverload<>(&QWidget::setFocus));
  connect(editEspecificacao, &QLineEdit::returnPressed, this, &JanelaSolvantique::adicionaClick);
  // Every change to the test text, including clear() and setText() from other methods, refilters
  // the lower table.
  connect(editEnsaio, &QLineEdit::textChanged, this, &JanelaSolvantique::filtraCadastradas);
  connect(cadastradas, &QTableWidget::cellClicked, this, &JanelaSolvantique::escolheCadastrada);

  // With no description the item is treated as missing, yet both tables are still loaded so
  // existing specifications can be browsed.
  const std::optional<QString> item = descricaoDoItem(conexao_, codigo_);
  if (item) {
    descricao->setText(QStringLiteral("Embalagem %1 - %2").arg(codigo_, *item));
  } else {
    descricao->setText(
        QStringLiteral("Embalagem \"%1\" não encontrada: nenhum ensaio pode ser adicionado.").arg(codigo_));
    botaoAdicionar->setEnabled(false);
  }
  releEnsaiosDoItem();
  releCadastradas();
  editEnsaio->setFocus();
}

void JanelaSolvantique::adicionaClick() {
  // Needed because Enter in the specification field reaches here directly, bypassing the disabled
  // button.
  if (!botaoAdicionar->isEnabled()) return;
  const QString ensaio = editEnsaio->text().trimmed();
  const QString especificacao = editEspecificacao->text().trimmed();
  // Checked after trimming, so a field of only spaces counts as empty.
  if (ensaio.isEmpty() || especificacao.isEmpty()) {
    aviso(this, QStringLiteral("Informe o ensaio e a especificação."));
    (ensaio.isEmpty() ? editEnsaio : editEspecificacao)->setFocus();
    return;
  }
  Adicao adicao;
  try {
    adicao = adicionaEnsaio(conexao_, codigo_, ensaio, especificacao);
  } catch (const EDatabaseError &falha) {
    // Nothing was stored; what was typed stays, to be corrected or tried again.
    aviso(this, QStringLiteral("O ensaio não foi gravado. O banco de dados recusou:\n%1").arg(falha.message()));
    return;
  }
  // JaLigada returns before clearing: nothing new was stored and the texts stay as typed.
  switch (adicao) {
    case Adicao::NovaEspecificacao:
      situacao->setText(QStringLiteral("Ensaio \"%1\" adicionado com uma nova especificação.").arg(ensaio));
      break;
    case Adicao::EspecificacaoExistente:
      situacao->setText(QStringLiteral("Ensaio \"%1\" adicionado com a especificação já cadastrada.").arg(ensaio));
      break;
    case Adicao::JaLigada:
      situacao->setText(QStringLiteral("Esta embalagem já tem o ensaio \"%1\" com esta especificação.").arg(ensaio));
      return;
  }
  // Clearing the test already refilters with an empty filter; the reload after it fetches the rows
  // just added.
  editEnsaio->clear();
  editEspecificacao->clear();
  editEnsaio->setFocus();
  releEnsaiosDoItem();
  releCadastradas();
}

void JanelaSolvantique::releEnsaiosDoItem() { preenche(ensaiosDoItem, especificacoesDoItem(conexao_, codigo_)); }

void JanelaSolvantique::releCadastradas() {
  cadastradas_ = especificacoes(conexao_);
  filtraCadastradas();
}

// An empty filter matches every entry, since every string contains the empty string; "ph", for
// example, keeps both "pH" and "Alpha".
void JanelaSolvantique::filtraCadastradas() {
  // What is typed as the test narrows the list; the text is taken as it is, % and all.
  const QString filtro = editEnsaio->text().trimmed();
  QList<Especificacao> visiveis;
  for (const Especificacao &e : cadastradas_)
    if (e.ensaio.contains(filtro, Qt::CaseInsensitive)) visiveis.append(e);
  preenche(cadastradas, visiveis);
}

// Only the row of the clicked cell is used, so a click in either column picks the same pair.
void JanelaSolvantique::escolheCadastrada(int linha) {
  const QString ensaio = cadastradas->item(linha, 0)->text();
  const QString especificacao = cadastradas->item(linha, 1)->text();
  // Filling the test narrows the list: the chosen row's texts are taken first.
  editEnsaio->setText(ensaio);
  editEspecificacao->setText(especificacao);
  // Focus lands on the specification so that Enter adds the chosen pair at once.
  editEspecificacao->setFocus();
}

}  // namespace solvantique
