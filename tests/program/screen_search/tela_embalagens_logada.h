#pragma once

#include "src/data_aware/db_grid.h"
#include "tests/program/dataset/qt_printing.h"
#include "tests/program/lifecycle/programa_logado.h"
#include "tests/support/message_box_answerer.h"

#include <QApplication>

// The logged-in program with the helpers of its side panels: keys typed into
// the focused control, message boxes answered, the items under the cursor.
class TelaEmbalagensLogada : public ProgramaLogado {
 protected:
  std::unique_ptr<MessageBoxAnswerer> caixas;

  void iniciaComRespostas(QMessageBox::StandardButton resposta = QMessageBox::Ok) {
    inicia();
    caixas = std::make_unique<MessageBoxAnswerer>(resposta);
  }
  void TearDown() override {
    caixas.reset();
    ProgramaLogado::TearDown();
  }

  // Keys go where the user's keys go: to the control that has the focus.
  void tecla(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    reativa();
    ASSERT_NE(foco(), nullptr);
    QTest::keyClick(foco(), key, modifiers);
  }
  // Character by character, accented letters and all.
  void digita(const QString &texto) {
    reativa();
    ASSERT_NE(foco(), nullptr);
    for (QChar c : texto) QTest::sendKeyEvent(QTest::Click, foco(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  QString codigoAtual() { return componentes().fieldByName(u"CODIGO").asString(); }
  bool botoesPrincipaisHabilitados() {
    return painel().BotFecharComp->isEnabled() && painel().botgradecomp->isEnabled() &&
           painel().BotPesqcomp->isEnabled() && painel().BitBtn1->isEnabled() && painel().BitBtn6->isEnabled() &&
           painel().BitBtnUltimaCompra->isEnabled();
  }
  bool botoesPrincipaisDesabilitados() {
    return !painel().BotFecharComp->isEnabled() && !painel().botgradecomp->isEnabled() &&
           !painel().BotPesqcomp->isEnabled() && !painel().BitBtn1->isEnabled() && !painel().BitBtn6->isEnabled() &&
           !painel().BitBtnUltimaCompra->isEnabled();
  }
  static QStringList linhasDaGrade(TDBGrid &grade, int coluna) {
    QStringList linhas;
    for (int linha = 0; linha < grade.model()->rowCount(); ++linha)
      linhas << grade.model()->index(linha, coluna).data().toString();
    return linhas;
  }
};
