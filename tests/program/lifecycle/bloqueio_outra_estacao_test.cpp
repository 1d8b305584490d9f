// Another workstation, a client process of its own on the same server, holds
// the row that the user is changing.
#include "tests/program/lifecycle/programa_no_servidor.h"
#include "tests/support/message_box_answerer.h"

#include <QTest>

TEST_F(ProgramaNoServidor, AChangeLosingALockConflictToAnotherWorkstationComesBackAsTyped) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  inicia();
  MessageBoxAnswerer respostas;
  componentes().first();
  componentes().edit();
  painel().DBEdit1->setText(QStringLiteral("Alfa nossa"));

  // The other workstation changes the row, says so, and commits two seconds later.
  QProcess outra;
  outra.start(QStringLiteral("bash"),
              {QStringLiteral("-c"),
               QStringLiteral("{ echo \"update COMPONEN set COMPONENTE = 'Da outra estacao' where CODIGO = '000001';\";"
                              "  echo \"select 'SEGURA' from rdb\\$database;\"; sleep 2; echo 'commit;'; } |"
                              " isql-fb -q -user SYSDBA -password tindralux \"$1\""),
               QStringLiteral("outra"), banco()});
  ASSERT_TRUE(QTest::qWaitFor([&] { return outra.readAllStandardOutput().contains("SEGURA"); }, 30000))
      << outra.readAllStandardError().toStdString();

  componentes().post();  // waits on the row, then loses it to the other's commit
  // The message box's own loop may already have seen it end.
  ASSERT_TRUE(QTest::qWaitFor([&] { return outra.state() == QProcess::NotRunning; }, 30000));
  ASSERT_EQ(respostas.texts.size(), 1);
  EXPECT_TRUE(respostas.texts[0].startsWith(QStringLiteral("O banco de dados recusou a gravação:\n")));
  EXPECT_TRUE(respostas.texts[0].contains(QStringLiteral("update conflicts with concurrent update")))
      << respostas.texts[0].toStdString();
  EXPECT_EQ(componentes().state(), ds::DataSetState::Edit);
  EXPECT_EQ(componentes().fieldByName(u"COMPONENTE").asString(), QStringLiteral("Alfa nossa"));
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_EQ(componentesGravados(), QStringList{"000001 Da outra estacao"});

  // The user decides: posting again stores what was typed.
  componentes().post();
  EXPECT_EQ(respostas.texts.size(), 1);
  EXPECT_EQ(componentesGravados(), QStringList{"000001 Alfa nossa"});
  EXPECT_TRUE(falhasAoRelator.isEmpty());
}
