// Fuzz target: any bytes as CaminhoGDS.txt.
#include "src/data/caminho_gds.h"
#include "src/firebird/client_library.h"

#include <cstdint>
#include <cstdlib>
#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
  const QString library = bibliotecaClienteDoTexto(content);
  // The first line, as the file is read, gives the same library.
  QBuffer file(&content);
  file.open(QIODevice::ReadOnly);
  if (bibliotecaClienteDoTexto(file.readLine()) != library) std::abort();
  if (library.isEmpty()) return 0;
  // At most 100 characters of folder, a separator and the library's name, on one line.
  const QString name = QLatin1String(fb::ClientLibrary::kDefaultName);
  if (!library.endsWith(name) || library.size() > 101 + name.size()) std::abort();
  if (library.contains(u'\r') || library.contains(u'\n')) std::abort();
  return 0;
}
