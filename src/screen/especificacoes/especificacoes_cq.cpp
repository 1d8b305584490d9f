/*
 * Manages the quality-control tests panel for the packaging item under the Componentes cursor.
 * BitBtn6Click queries the item's tests into dm_.Ensaios, shows the panel, disables the screen's
 * buttons and starts Timer1. BitBtn7Click undoes all of this in the opposite order. BitBtn8Click
 * launches the external program with the item's code and reports any failure to start it. The
 * context menu removes one test link from the open list. dm_.Ensaios is shared: it is opened by
 * BitBtn6Click and closed by BitBtn7Click, and the deletion and the menu check its state.
 */
#include "src/screen/especificacoes/especificacoes_cq.h"

#include "src/data/dm.h"
#include "src/data/texto_sql.h"
#include "src/data_aware/db_grid.h"
#include "src/data_aware/db_text.h"
#include "src/platform/message_box.h"
#include "src/screen/especificacoes/inicia_solvantique.h"
#include "src/screen/especificacoes/painel_especificacoes.h"
#include "src/screen/painel_componentes.h"
#include "src/screen/porta_tela.h"

#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// Joins each ENSAIOS link of the item to its ESPECIFICACOES row, sorted by test name; the code
// goes into the query through literalSql.
QString textoSelectEnsaios(const QString &codigo) {
  return QStringLiteral(
             "select A.CODIGOCOMP, A.CODIGOESPEC, B.ENSAIO, B.ESPECIFICACAO from ENSAIOS A, "
             "ESPECIFICACOES B WHERE (A.CODIGOCOMP = ") +
         literalSql(codigo) + QStringLiteral(") AND (A.CODIGOESPEC=B.CODIGOESPEC) ORDER BY B.ENSAIO");
}

// Iniciado maps to an empty string, but BitBtn8Click shows a message only for the other three
// results.
QString mensagemInicio(InicioSolvantique inicio) {
  switch (inicio) {
    case InicioSolvantique::NaoEncontrado:
      return QStringLiteral("Atenção: \"Solvantique.exe\" não encontrado, favor entrar em contato com a ZUB Sistemas");
    case InicioSolvantique::LinhaLonga:
      return QStringLiteral(
                 "Atenção: a pasta do programa tem um caminho longo demais para iniciar "
                 "\"Solvantique.exe\" (mais de %1 caracteres), favor entrar em contato com a ZUB Sistemas")
          .arg(kLimiteLinhaComando);
    case InicioSolvantique::Falhou:
      return QStringLiteral(
          "Atenção: não foi possível iniciar \"Solvantique.exe\", favor entrar em contato com a "
          "ZUB Sistemas");
    case InicioSolvantique::Iniciado: break;
  }
  return {};
}

}  // namespace

// The specifications panel is taken from the main panel; the title text shows COMPONENTE from the
// Componentes source, and the grid uses the Ensaios source.
TEspecificacoesCQ::TEspecificacoesCQ(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent)
    : QObject(parent), p_(*painel.painelEspecificacoes()), dm_(dm), tela_(tela) {
  p_.DBText4->setDataSource(&dm.Componentes.source);
  p_.DBText4->setDataField(QStringLiteral("COMPONENTE"));
  p_.DBGrid2->setDataSource(&dm.Ensaios.source);
  connect(painel.BitBtn6, &QPushButton::clicked, this, &TEspecificacoesCQ::BitBtn6Click);
  connect(p_.BitBtn8, &QPushButton::clicked, this, &TEspecificacoesCQ::BitBtn8Click);
  connect(p_.BitBtn7, &QPushButton::clicked, this, &TEspecificacoesCQ::BitBtn7Click);
  connect(p_.ExcluirEspecificacao, &QAction::triggered, this, &TEspecificacoesCQ::ExcluirEspecificacaoClick);
  // The signal is emitted because the panel gives the grid a custom context-menu policy.
  connect(p_.DBGrid2, &QWidget::customContextMenuRequested, this, &TEspecificacoesCQ::mostraMenu);
}

QString TEspecificacoesCQ::codigoAtual() const { return dm_.Componentes.fieldByName(u"CODIGO").asString(); }

void TEspecificacoesCQ::BitBtn6Click() {
  // The list is closed before the command changes, so that open runs the new item's query.
  dm_.Ensaios.close();
  dm_.Ensaios.command.setText(textoSelectEnsaios(codigoAtual()));
  dm_.Ensaios.open();
  p_.setGeometry(15, 78, 745, 447);
  p_.show();
  p_.raise();
  // The buttons stay disabled until BitBtn7Click turns them back on.
  tela_.DesabilitaBotoes();
  // The timer is started only when idle, so reopening the panel does not restart its interval.
  if (!tela_.Timer1().isActive()) tela_.Timer1().start();
}

void TEspecificacoesCQ::BitBtn8Click() {
  // Grey until the colour timer's next tick: the request was taken.
  p_.pintaCinza();
  if (!tela_.Timer3().isActive()) tela_.Timer3().start();
  // The code is read at click time, so the program gets the item that is current when the click
  // happens.
  const InicioSolvantique inicio = iniciaSolvantique(tela_.pastaPrograma(), codigoAtual());
  if (inicio != InicioSolvantique::Iniciado) showMessage(mensagemInicio(inicio));
}

void TEspecificacoesCQ::ExcluirEspecificacaoClick() {
  // An empty list names no test: there is nothing to remove.
  if (!dm_.Ensaios.isOpen() || dm_.Ensaios.isEmpty()) return;
  // Both keys are read from the grid's current row before the delete, because the refresh moves
  // the row.
  const QString codigo = dm_.Ensaios.fieldByName(u"CODIGOCOMP").asString();
  const QString numero = dm_.Ensaios.fieldByName(u"CODIGOESPEC").asString();
  // Only the link goes; the test stays for the other items that use it.
  dm_.sqlcon1.executeDirect(QStringLiteral("Delete from ENSAIOS where CODIGOCOMP=") + literalSql(codigo) +
                            QStringLiteral(" and CODIGOESPEC=") + numero);
  try {
    // The refresh drops the removed row from the grid; an exception here is swallowed, and the
    // list keeps its old rows.
    dm_.Ensaios.refresh();
  } catch (...) {
    // The next tick of the refresh timer tries again.
  }
}

void TEspecificacoesCQ::BitBtn7Click() {
  // Timer1 stops before the list closes, so the timer started by BitBtn6Click no longer fires
  // while the panel is hidden.
  tela_.Timer1().stop();
  tela_.HabilitaBotoes();
  dm_.Ensaios.close();
  p_.hide();
  // The focus goes to the description only when it can take focus.
  if (tela_.descricaoAcessivel()) tela_.focaDescricao();
}

void TEspecificacoesCQ::mostraMenu(QPoint onde) {
  // A closed or empty list disables the action, the same case in which ExcluirEspecificacaoClick
  // returns early.
  p_.ExcluirEspecificacao->setEnabled(dm_.Ensaios.isOpen() && !dm_.Ensaios.isEmpty());
  // The position arrives relative to the grid's viewport and is mapped to screen coordinates for
  // the menu.
  p_.PopupMenu2->exec(p_.DBGrid2->viewport()->mapToGlobal(onde));
}
