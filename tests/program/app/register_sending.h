#pragma once

// A failure in the register on its way to the reporter: the user's folders
// are the test's own, the register's failure handling hands what it catches
// to the reporter, and a button's click throws the failure.

#include "src/app/relator_falhas.h"
#include "src/app/tratamento_falhas.h"
#include "src/platform/failures.h"
#include "tests/crashreport/support/scoped_environment.h"

#include <gtest/gtest.h>
#include <QObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class RegisterSendingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.set("HOME", home.path().toLocal8Bit());
    environment.set("TMPDIR", temp.path().toLocal8Bit());
    entregaFalhasAoRelator();
  }
  void TearDown() override { defineTratadorFalhas(&mostraMensagemDaFalha); }

  // The user clicks a button of the register whose work fails with this
  // conversion error.
  static void clickAButtonThatFails(const QString &message) {
    QPushButton button(QStringLiteral("falha"));
    QObject::connect(&button, &QPushButton::clicked, [message] { throw EConvertError(message); });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
  }

  QTemporaryDir home, temp;
  crashnote::test::ScopedEnvironment environment;
};
