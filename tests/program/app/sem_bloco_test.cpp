/*
 * Runs the whole program on a suite folder that holds a central database and a VELDORIN.INI with
 * only the server label line. Start-up must return 1 after exactly one message box, whose text is
 * the missing-block message built for this test program's own file name.
 */
#include "src/app/inicializacao.h"
#include "src/config/configuracao.h"
#include "tests/crashreport/support/missing_block_message.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/temp_veldorin_folder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFileInfo>

// This suite's program file carries no reporter configuration, as a program
// built without it would not.
TEST(WithoutReporterBlock, TheProgramStopsWhileItsMainWindowIsCreated) {
  TempVeldorinFolder folder;
  folder.createCentralDatabase();
  folder.writeFile(QStringLiteral("VELDORIN.INI"), configuracao::kRotuloIpServidor + QByteArray("\r\n"));
  MessageBoxAnswerer answerer;
  EXPECT_EQ(rodaPrograma(folder.path()), 1);
  ASSERT_EQ(answerer.texts.size(), 1);
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_EQ(answerer.texts[0], QString::fromStdString(crashnote::test::missingBlockMessage(program.toStdString())));
}
