/*
 * Tests the tutorial window's settings file, which holds top margin, left margin, height and
 * width. texto writes it as bytes and le reads it from bytes. carrega reads it from a path and
 * writes the defaults when the file is missing, while grava writes it and reports success. The
 * defaults are 200, 300, 272 and 513, as kPadrao shows.
 */
#include "src/help/tutorial_ini.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using tutorial_ini::Geometria;

namespace {

const QByteArray kPadrao =
    "POSICAO E FORMATO DO TUTORIAL\r\n=============================\r\nMARGEM SUPERIOR.......: 200\r\n"
    "MARGEM ESQUERDA.......: 300\r\nALTURA................: 272\r\nLARGURA...............: 513\r\n";

QByteArray leArquivo(const QString &caminho) {
  QFile file(caminho);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(TutorialIni, WritesSixLinesWithValuesOfAtLeastThreeDigits) {
  EXPECT_EQ(tutorial_ini::texto(Geometria{}), kPadrao);
  // Values are padded to three digits with the sign outside the padding: -5 gives -005, 85 gives
  // 085 and 0 gives 000, while 1234 keeps four digits.
  const QByteArray texto = tutorial_ini::texto(Geometria{-5, 85, 1234, 0});
  EXPECT_TRUE(texto.contains("\r\nMARGEM SUPERIOR.......: -005\r\n"));
  EXPECT_TRUE(texto.contains("\r\nMARGEM ESQUERDA.......: 085\r\n"));
  EXPECT_TRUE(texto.contains("\r\nALTURA................: 1234\r\n"));
  EXPECT_TRUE(texto.contains("\r\nLARGURA...............: 000\r\n"));
}

TEST(TutorialIni, ReadsEveryKeyLineWhereverItIsAndKeepsTheDefaultsForWhatIsMissingOrNotANumber) {
  struct Caso {
    const char *nome;
    QByteArray conteudo;
    Geometria esperada;
  };
  // 99999999999 does not fit an int, so LARGURA keeps 513, just as abc, 1.5 and an empty value
  // keep their defaults.
  const Caso casos[] = {
      {"the file as written", tutorial_ini::texto({1, 2, 300, 400}), {1, 2, 300, 400}},
      {"another order, extra lines, a key twice (the later wins)",
       "LARGURA...............: 600\r\nlixo\r\nMARGEM ESQUERDA.......: 010\r\nALTURA................: 350\r\n"
       "MARGEM SUPERIOR.......: 020\r\n\r\nLARGURA...............: 640\r\n",
       {20, 10, 350, 640}},
      {"column 24 not checked, LF only, no final line break",
       "MARGEM SUPERIOR.......:x055\nMARGEM ESQUERDA.......: -085",
       {55, -85, 272, 513}},
      {"missing keys keep the defaults", "ALTURA................: 400\r\n", {200, 300, 400, 513}},
      {"values that are not whole numbers keep the defaults",
       "MARGEM SUPERIOR.......: abc\r\nMARGEM ESQUERDA.......: 1.5\r\nALTURA................: \r\n"
       "LARGURA...............: 99999999999\r\n",
       {200, 300, 272, 513}},
      {"a key in other case or shorter is not a key",
       "margem superior.......: 010\r\nALTURA.........: 400\r\n",
       {200, 300, 272, 513}},
      {"an empty file", "", {}},
  };
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(tutorial_ini::le(caso.conteudo), caso.esperada);
  }
}

TEST(TutorialIni, AMissingFileIsWrittenWithTheDefaultsAndAFileThatCannotBeUsedGivesThem) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("Tutorial.ini"));
  // The file did not exist, so the defaults come back and are written out exactly as kPadrao.
  EXPECT_EQ(tutorial_ini::carrega(arquivo), Geometria{});
  EXPECT_EQ(leArquivo(arquivo), kPadrao);

  ASSERT_TRUE(tutorial_ini::grava(arquivo, {5, 6, 300, 400}));
  EXPECT_EQ(tutorial_ini::carrega(arquivo), (Geometria{5, 6, 300, 400}));

  // A folder where the file should be: neither readable nor writable as a file.
  const QString ocupado = pasta.filePath(QStringLiteral("ocupado"));
  ASSERT_TRUE(QDir().mkpath(ocupado));
  // A folder at the path reads as the defaults, and grava fails both there and under a folder that
  // does not exist, which it does not create.
  EXPECT_EQ(tutorial_ini::carrega(ocupado), Geometria{});
  EXPECT_FALSE(tutorial_ini::grava(ocupado, {5, 6, 300, 400}));
  EXPECT_FALSE(tutorial_ini::grava(pasta.filePath(QStringLiteral("nao/existe/Tutorial.ini")), {}));
}
