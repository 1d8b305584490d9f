#include "src/app/form_cad_caps.h"

#include "src/app/login/confirma_login.h"
#include "src/app/login/nome_usuario.h"
#include "src/app/login/painel_login.h"
#include "src/app/tratamento_falhas.h"
#include "src/crashreport/crashnote.h"
#include "src/data/dm.h"
#include "src/data/dm2.h"
#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_navigator.h"
#include "src/help/ajuda.h"
#include "src/help/ajuda_contexto.h"
#include "src/platform/delphi_colour.h"
#include "src/platform/message_box.h"
#include "src/platform/program_end.h"
#include "src/screen/especificacoes/painel_especificacoes.h"
#include "src/screen/montagem_tela.h"
#include "src/screen/painel_componentes.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {
// Closing the main window ends the program the ordinary way.
constexpr int kCodigoFimNormal = 0;
}  // namespace

TFormCadCaps::TFormCadCaps(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FormCadCaps"));
  setWindowTitle(QStringLiteral("  Cadastro de Embalagens"));
  setAutoFillBackground(true);
  CrashNote1 = new crashnote::TCrashNote(this);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(3000);
  Timer3 = new QTimer(this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer3->setInterval(2000);

  Tela = new MontagemTela(
      *this, {[this] { return sessao.AcessoFinanceiro; }, [this] { return config.PastaPrograma; }, Timer1, Timer3});
  // The help of the associated-items grid; the tutorial needs the data modules.
  Tela->defineAjuda({&defineAssuntoAjuda, [this] {
                       if (dm_) AbreAjuda(*dm_, this);
                     }});
  PainelComponentes = &Tela->painel();
  PainelLogin = new TPainelLogin(this);

  connect(Timer1, &QTimer::timeout, this, &TFormCadCaps::Timer1Timer);
  connect(Timer3, &QTimer::timeout, this, &TFormCadCaps::Timer3Timer);
  Timer1->start();
  Timer3->start();

  // Escape presses one button at a time: "&Fechar" at first, then "Cancela".
  botaoEscape_ = PainelComponentes->botaoFechar();
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &TFormCadCaps::pressionaBotaoEscape);

  connect(PainelComponentes->botaoFechar(), &QPushButton::clicked, this, &TFormCadCaps::BotFecharCompClick);
  connect(PainelLogin->BotCancSenha, &QPushButton::clicked, this, &TFormCadCaps::BotCancSenhaClick);
  connect(PainelLogin, &TPainelLogin::confirmacaoPedida, this, &TFormCadCaps::confirmaLogin);
}

void TFormCadCaps::FormCreate(const QString &pastaPrograma) {
  config.CorDeFundo = configuracao::clBtnFace;
  aplicaCorDeFundo();
  resize(800, 600);
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  configuracao::LeConfiguracao(config, pastaPrograma);
}

void TFormCadCaps::defineModulosDeDados(TDM *dm, TDM2 *dm2) {
  dm_ = dm;
  dm2_ = dm2;
  Tela->ligaAosDados(*dm_);
  Ajuda = new AjudaContexto(*this, *dm_);
  connect(PainelLogin, &TPainelLogin::assuntoAjudaDefinido, this,
          [](const QString &assunto) { defineAssuntoAjuda(assunto); });
}

void TFormCadCaps::aplicaCorDeFundo() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colourFromCode(config.CorDeFundo));
  setPalette(palette);
  PainelComponentes->setPalette(palette);
}

void TFormCadCaps::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Some window systems never report the first activation (no window manager);
  // the next turn of the message loop then stands in for it.
  if (!ativacaoFeita_) QTimer::singleShot(0, this, [this] { primeiraAtivacao(); });
}

void TFormCadCaps::primeiraAtivacao() {
  if (ativacaoFeita_) return;
  ativacaoFeita_ = true;
  try {
    FormActivate();
  } catch (...) {
    // The register is reached only through a login: a failed activation leaves an empty window.
    PainelComponentes->hide();
    trataFalha(std::current_exception());
  }
}

void TFormCadCaps::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) primeiraAtivacao();
}

void TFormCadCaps::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  PainelComponentes->setGeometry(rect());
}

void TFormCadCaps::FormActivate() {
  dm_->Componentes.open();
  aplicaCorDeFundo();
  PainelComponentes->show();
  Tela->BloqueiaCampos();
  Tela->DesabilitaBotoes();
  sessao.UsuarioEstacao = NomeUsuarioWindows().left(Sessao::kLimiteUsuarioEstacao);
  PainelLogin->EditNome->setText(sessao.UsuarioEstacao);
  PainelLogin->setGeometry(152, 109, 331, 130);
  PainelLogin->show();
  PainelLogin->raise();
  if (PainelLogin->EditNome->isEnabled() && PainelLogin->EditNome->isVisible()) PainelLogin->EditNome->setFocus();
  botaoEscape_ = PainelLogin->BotCancSenha;
  PainelComponentes->navegador()->setEnabled(false);
  PainelComponentes->editorDescricao()->setEnabled(false);
  PainelComponentes->hide();
}

void TFormCadCaps::pressionaBotaoEscape() {
  if (botaoEscape_ && botaoEscape_->isVisible() && botaoEscape_->isEnabled()) botaoEscape_->click();
}

void TFormCadCaps::BotFecharCompClick() { close(); }

void TFormCadCaps::BotCancSenhaClick() {
  PainelLogin->hide();
  close();
}

void TFormCadCaps::passaParaLogado() {
  PainelComponentes->show();
  PainelLogin->hide();
  botaoEscape_ = nullptr;
  PainelComponentes->navegador()->setEnabled(true);
  PainelComponentes->editorDescricao()->setEnabled(true);
  if (Tela->descricaoAcessivel()) Tela->focaDescricao();
  Tela->HabilitaBotoes();
}

void TFormCadCaps::confirmaLogin() {
  const ResultadoLogin resultado = ConfirmaLogin(*PainelLogin, sessao, *dm_);
  if (resultado.situacao != ResultadoLogin::Situacao::Recusado) {
    passaParaLogado();
    if (!resultado.titulo.isEmpty()) setWindowTitle(resultado.titulo);
  }
  for (const QString &mensagem : resultado.mensagens) showMessage(mensagem);
  if (resultado.foco) resultado.foco->setFocus();
  if (resultado.situacao == ResultadoLogin::Situacao::SemEstacao) {
    close();
    endProgramNow(kCodigoFimNormal);
  }
}

void TFormCadCaps::closeEvent(QCloseEvent *event) {
  bool fecha = true;
  executaProtegido([&] { fecha = FormClose(); });
  if (fecha)
    event->accept();
  else
    event->ignore();
}

bool TFormCadCaps::FormClose() {
  Tela->LiberaCampos();
  // Leaving stores a packaging row being inserted or changed, as a move does.
  dm_->Componentes.checkBrowseMode();
  // What the database refused, or could not take with the server away, is
  // back on the screen: closing would throw it away.
  if (dm_->Componentes.isEditing()) {
    if (!askQuestion(QStringLiteral("A alteração não foi gravada. Fechar assim mesmo e perder o que foi digitado?")))
      return false;
    dm_->Componentes.cancel();
  }
  dm_->Componentes.close();
  dm2_->CotDolar.close();
  return true;
}

void TFormCadCaps::Timer1Timer() {
  // The timer runs from the window's creation on, so it also ticks under a
  // message that the creation of the data modules shows, before they are bound.
  // With the server away the refresh waits for nothing: the user's next
  // operation attaches again.
  if (!dm_ || dm_->sqlcon1.isLost()) return;
  try {
    dm_->Ensaios.refresh();
  } catch (...) {
    // The list may not be open yet; the next tick tries again.
  }
}

void TFormCadCaps::Timer3Timer() { PainelComponentes->painelEspecificacoes()->pintaCreme(); }
