// Fuzz target: any bytes as VELDORIN.INI.
#include "src/config/configuracao.h"
#include "src/platform/failures.h"

#include <cstdint>
#include <cstdlib>

using namespace configuracao;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
  Configuracao config;
  try {
    LeTextoConfiguracao(config, content);
  } catch (const EConvertError &) {
    // A bad colour is the one failure the file may cause.
  }
  // The address is one cut line without blanks at its ends.
  const QString &ip = config.IpServidor;
  if (ip.size() > 60 || ip.contains(u'\r') || ip.contains(u'\n')) std::abort();
  if (!ip.isEmpty() && (ip.front() == u' ' || ip.back() == u' ')) std::abort();
  // A colour that was read is read the same from its own hexadecimal form.
  try {
    const qint32 colour = LeNumeroInteiro(QString::fromLatin1(content.left(16)));
    if (LeNumeroInteiro(QStringLiteral("$%1").arg(quint32(colour), 0, 16)) != colour) std::abort();
  } catch (const EConvertError &) {
  }
  return 0;
}
