/*
 * Tests the two description helpers as plain functions: the normal form that FormataDescricao
 * gives, the fact that it stops changing from its second application, and which accented letters
 * RemoveAcentos replaces. Each test runs a table of input and expected output and names the input
 * when a case fails.
 */
#include "src/data/descricao.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
  QString texto;
  QString esperado;
};

}  // namespace

TEST(FormataDescricao, GivesTheNormalForm) {
  // A first word that starts with a replaced accent comes out all small ("Água" to "agua"), while
  // a plain one gets a capital ("agua" to "Agua"), and È keeps its capital. Short words such as c
  // and b12 become C and B12, while ml stays small.
  const Caso casos[] = {
      {QStringLiteral("FRASCO ÂMBAR 100 ML"), QStringLiteral("Frasco ambar 100 ml")},
      {QStringLiteral("vitamina c 500mg"), QStringLiteral("Vitamina C 500mg")},
      {QStringLiteral("vitamina b12"), QStringLiteral("Vitamina B12")},
      {QStringLiteral("VITAMINA"), QStringLiteral("Vitamina")},
      {QStringLiteral("vitaminac"), QStringLiteral("Vitaminac")},
      {QStringLiteral("Água"), QStringLiteral("agua")},
      {QStringLiteral("agua"), QStringLiteral("Agua")},
      {QStringLiteral("ÈGUA"), QStringLiteral("Ègua")},
      {QStringLiteral("POTE 'X' \\ 10"), QStringLiteral("Pote 'x' \\ 10")},
      {QString(), QString()},
  };
  for (const Caso &c : casos) EXPECT_EQ(FormataDescricao(c.texto), c.esperado) << c.texto.toStdString();
}

// The second application can still change the text: "Água" becomes "agua" and then "Agua". Only
// from then on does it stay the same.
TEST(FormataDescricao, NoLongerChangesFromTheSecondApplication) {
  for (const QString &texto : {QStringLiteral("Água"), QStringLiteral("ÉTER 1L"), QStringLiteral("vitamina ã"),
                               QStringLiteral("ÇÃO"), QStringLiteral("frasco")}) {
    const QString segunda = FormataDescricao(FormataDescricao(texto));
    EXPECT_EQ(FormataDescricao(segunda), segunda) << texto.toStdString();
  }
}

// Only the listed accents are replaced, each by a small plain letter whatever its case. Others,
// such as È, ë and ÿ, pass through unchanged.
TEST(RemoveAcentos, ReplacesTheSuitesAccentedLettersBySmallPlainOnes) {
  const Caso casos[] = {
      {QStringLiteral("ÀÁÂÃÇÉÊÍÑÓÔÕÚÛÜ"), QStringLiteral("aaaaceeinooouuu")},
      {QStringLiteral("àáâãçéêíñóôõúûü"), QStringLiteral("aaaaceeinooouuu")},
      {QStringLiteral("ÈÌÒÙèìòùËÏëïÎîÿ"), QStringLiteral("ÈÌÒÙèìòùËÏëïÎîÿ")},
      {QStringLiteral("Pote ABC-123"), QStringLiteral("Pote ABC-123")},
  };
  for (const Caso &c : casos) EXPECT_EQ(RemoveAcentos(c.texto), c.esperado) << c.texto.toStdString();
}
