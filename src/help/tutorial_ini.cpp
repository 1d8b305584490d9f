/*
 * Reads and writes the tutorial window's geometry as fixed text: two heading lines, then one line
 * per entry of kChaves, each a key padded with dots to 23 characters, a space and the value. texto
 * builds that text, le scans any text for the keys and keeps the values that parse, and carrega
 * and grava wrap both around the file. Writing and reading share the one kChaves table, so a key
 * added there is both written and read back.
 */
#include "src/help/tutorial_ini.h"

#include "src/platform/win1252.h"

#include <QFile>
#include <QSaveFile>

namespace tutorial_ini {
namespace {

constexpr int kLarguraChave = 23;
constexpr int kInicioValor = 24;  // column 25, counted from 0

struct Chave {
  const char *texto;
  int Geometria::*valor;
};

const Chave kChaves[] = {
    {"MARGEM SUPERIOR.......:", &Geometria::top},
    {"MARGEM ESQUERDA.......:", &Geometria::left},
    {"ALTURA................:", &Geometria::height},
    {"LARGURA...............:", &Geometria::width},
};

QByteArray comTresDigitos(int valor) {
  // Only the magnitude is padded, the sign goes in front: -5 gives "005" and then "-005", and 1234
  // stays "1234" because rightJustified never truncates.
  const QByteArray digitos = QByteArray::number(qAbs(qint64(valor))).rightJustified(3, '0');
  return valor < 0 ? '-' + digitos : digitos;
}

QList<QByteArray> linhas(const QByteArray &conteudo) {
  QByteArray unificado = conteudo;
  // CR LF is folded first so that it does not count as two breaks; a lone CR then also ends a
  // line.
  unificado.replace("\r\n", "\n").replace('\r', '\n');
  return unificado.split('\n');
}

}  // namespace

QByteArray texto(const Geometria &geometria) {
  QByteArray texto = "POSICAO E FORMATO DO TUTORIAL\r\n=============================\r\n";
  for (const Chave &chave : kChaves)
    texto += QByteArray(chave.texto) + ' ' + comTresDigitos(geometria.*chave.valor) + "\r\n";
  return texto;
}

Geometria le(const QByteArray &conteudo) {
  Geometria geometria;
  for (const QByteArray &linha : linhas(conteudo)) {
    const QString texto = win1252::decode(linha);
    for (const Chave &chave : kChaves) {
      // The key fills all 23 columns, colon included, so a line matches only when its key is
      // spelled out exactly.
      if (texto.left(kLarguraChave) != QLatin1String(chave.texto)) continue;
      bool numero = false;
      // The value is whatever follows the key and its separating space, trimmed: "MARGEM
      // SUPERIOR.......: 045" gives 45.
      const int valor = texto.mid(kInicioValor).trimmed().toInt(&numero);
      if (numero) geometria.*chave.valor = valor;
    }
  }
  return geometria;
}

Geometria carrega(const QString &arquivo) {
  QFile file(arquivo);
  if (!file.exists()) {
    // A failure to write the defaults is ignored here; the defaults are returned either way.
    grava(arquivo, {});
    return {};
  }
  if (!file.open(QIODevice::ReadOnly)) return {};
  return le(file.readAll());
}

bool grava(const QString &arquivo, const Geometria &geometria) {
  // Written aside and renamed: a failure never leaves half a file.
  QSaveFile file(arquivo);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(texto(geometria));
  return file.commit();
}

}  // namespace tutorial_ini
