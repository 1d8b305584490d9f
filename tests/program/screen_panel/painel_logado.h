#pragma once

#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_memo.h"
#include "src/data_aware/db_navigator.h"
#include "tests/program/lifecycle/programa_logado.h"
#include "tests/support/message_box_answerer.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QPushButton>
#include <QTest>

// The program logged in through the window's own switch, with or without the
// financial right; every message box is answered and kept.
class PainelLogado : public ProgramaLogado {
 protected:
  std::unique_ptr<MessageBoxAnswerer> caixas;

  void TearDown() override {
    caixas.reset();
    ProgramaLogado::TearDown();
  }

  // A packaging item; numbers as SQL writes them, "null" for none.
  void item(const QString &codigo, const QString &descricao, const QString &custo = QStringLiteral("null"),
            const QString &multiplicador = QStringLiteral("null"), const QString &divisor = QStringLiteral("null")) {
    sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, CUSTOUNITR, MULTIPLICADOR, DIVISORUNID, "
                       "PRECOR, PRECOUS) values ('%1', '%2', 'EMB', 'un', %3, %4, %5, 7, 5)")
            .arg(codigo, descricao, custo, multiplicador, divisor));
  }

  void inicia(bool acessoFinanceiro) {
    objetos = criaObjetosDoPrograma(folder.path());
    componentes().setDecimalSeparator(u'.');
    form().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().ativacaoFeita(); }));
    form().sessao.AcessoFinanceiro = acessoFinanceiro;
    form().passaParaLogado();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().isActiveWindow(); }));
    caixas = std::make_unique<MessageBoxAnswerer>();
  }

  // Types characters one by one, also those no key of QTest names.
  static void digitaTexto(QWidget *w, const QString &texto) {
    for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  static QString nome(const QWidget *w) { return w ? w->objectName() : QStringLiteral("(none)"); }
  // Enter pressed in whatever has the focus; gives where the focus went.
  QString enter() {
    QTest::keyClick(foco(), Qt::Key_Return);
    return nome(foco());
  }
  void clica(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
  void pressionaEditar() { painel().DBNavigator1->click(NavigateButton::Edit); }
  void pressionaGravar() { painel().DBNavigator1->click(NavigateButton::Post); }
};
