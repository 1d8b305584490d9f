#pragma once

#include <QByteArray>
#include <QString>

// Tutorial.ini in the suite's folder: where the tutorial window was left.
namespace tutorial_ini {

struct Geometria {
  int top = 200;
  int left = 300;
  int height = 272;
  int width = 513;
  bool operator==(const Geometria &) const = default;
};

// The six lines, each ended by CR LF, the values as at least three digits.
QByteArray texto(const Geometria &geometria);

// Takes every line whose first 23 characters are one of the four keys, the
// later line winning. A key that is missing, or whose value is not a whole
// number, keeps the default.
Geometria le(const QByteArray &conteudo);

// The file's geometry; a missing file is written with the defaults first, an
// unreadable one gives the defaults.
Geometria carrega(const QString &arquivo);

// Rewrites the file whole; false when it cannot be written.
bool grava(const QString &arquivo, const Geometria &geometria);

}  // namespace tutorial_ini
