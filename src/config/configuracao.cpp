/*
 * Reads VELDORIN.INI as fixed-column lines. LeConfiguracao checks that the file exists and ends
 * the program with a message if it does not. It then reads all the bytes and hands them to
 * LeTextoConfiguracao. That function splits the lines and decodes each one as Windows-1252. Each
 * line's first 48 characters are compared with the two known labels, and the value comes from the
 * 60 characters after the separator column, with the spaces trimmed. The colour goes through
 * LeNumeroInteiro, which throws EConvertError for anything that is not a valid number.
 */
#include "src/config/configuracao.h"

#include "src/platform/failures.h"
#include "src/platform/message_box.h"
#include "src/platform/program_end.h"
#include "src/platform/win1252.h"

#include <QFile>
#include <QFileInfo>

namespace configuracao {
namespace {

// The label fills indexes 0..47; index 48 is skipped; the value is read from index 49 for up to 60
// characters.
constexpr int kLabelWidth = 48;
constexpr int kValueStart = 49;  // column 50, counted from 0
constexpr int kValueWidth = 60;

// CRLF counts as a single break, and a lone CR or LF also ends a line. For example, "a\r\nb\n"
// gives "a" and "b". An empty line between two breaks is kept, and a final break adds no empty
// line.
QList<QByteArray> splitLines(const QByteArray &content) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < content.size(); ++i) {
    if (content[i] != '\r' && content[i] != '\n') continue;
    lines << content.mid(start, i - start);
    if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < content.size()) lines << content.mid(start);
  return lines;
}

QByteArray readWholeFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EInOutError(QStringLiteral("I/O error reading %1: %2").arg(path, file.errorString()));
  QByteArray content = file.readAll();
  // readAll does not throw, so a read that fails is detected here through the file's error state.
  if (file.error() != QFileDevice::NoError)
    throw EInOutError(QStringLiteral("I/O error reading %1: %2").arg(path, file.errorString()));
  return content;
}

}  // namespace

QString TiraEspacos(QString text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin);
}

qint32 LeNumeroInteiro(const QString &text) {
  const auto refuse = [&]() -> qint32 {
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  };
  QStringView digits(text);
  bool negative = false;
  // The sign comes before any hex prefix, so "-$10" gives -16.
  if (!digits.isEmpty() && (digits[0] == u'-' || digits[0] == u'+')) {
    negative = digits[0] == u'-';
    digits = digits.mid(1);
  }
  int base = 10;
  if (digits.startsWith(u'$')) {
    base = 16;
    digits = digits.mid(1);
  } else if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
    base = 16;
    digits = digits.mid(2);
  }
  // Hex is limited to 8 digits, or 32 bits. Decimal length is not limited here; its range is
  // checked after the conversion.
  if (digits.isEmpty() || (base == 16 && digits.size() > 8)) return refuse();
  for (QChar c : digits) {
    // Every character must be a digit of the chosen base, so spaces or a second sign are refused
    // before conversion.
    const bool valid = base == 10 ? (c >= u'0' && c <= u'9') : QStringLiteral("0123456789abcdefABCDEF").contains(c);
    if (!valid) return refuse();
  }
  bool ok = false;
  const qint64 magnitude = digits.toLongLong(&ok, base);
  if (!ok) return refuse();
  // Hex gives the raw 32-bit pattern: "$FF00000F" becomes -16777201 (clBtnFace), and "-$1" becomes
  // 0u-1, which is -1.
  if (base == 16) {
    const quint32 pattern = quint32(magnitude);
    return negative ? qint32(0u - pattern) : qint32(pattern);
  }
  const qint64 value = negative ? -magnitude : magnitude;
  // "2147483648" is refused and "-2147483648" is accepted.
  if (value < INT32_MIN || value > INT32_MAX) return refuse();
  return qint32(value);
}

void LeConfiguracao(Configuracao &config, const QString &pastaPrograma) {
  config.PastaPrograma = pastaPrograma;
  const QString path = pastaPrograma + QStringLiteral("VELDORIN.INI");
  if (!QFileInfo(path).isFile()) {
    showMessage(QStringLiteral("Arquivo VELDORIN.INI não encontrado. Execute o programa Brunmeld.exe para criá-lo."));
    endProgramNow(1);
  }
  LeTextoConfiguracao(config, readWholeFile(path));
}

void LeTextoConfiguracao(Configuracao &config, const QByteArray &conteudo) {
  const QString ipLabel = QLatin1String(kRotuloIpServidor);
  const QString colourLabel = QLatin1String(kRotuloCorDeFundo);
  for (const QByteArray &bytes : splitLines(conteudo)) {
    const QString line = win1252::decode(bytes);
    // A line of 48 or 49 characters passes this check but yields an empty value; for the colour
    // label that empty value throws.
    if (line.size() < kLabelWidth) continue;
    const QString label = line.left(kLabelWidth);
    const QString value = TiraEspacos(line.mid(kValueStart, kValueWidth));
    if (label == ipLabel)
      config.IpServidor = value;
    else if (label == colourLabel)
      config.CorDeFundo = LeNumeroInteiro(value);
  }
}

}  // namespace configuracao
