/*
 * Turns the cost, multiplier and divisor of the current `Componentes` row into the text stored in
 * `PRECOR`. `precoEmUnidades` gives the price in units of 0.0001. That number is written with four
 * decimals and the dataset's separator, then test-converted against `PRECOR`'s definition before
 * anything is stored. `definePrecoR` only writes the price; `CalculaPreco` also opens the edit and
 * zeroes `PRECOUS`.
 */
#include "src/screen/precos/calcula_preco.h"

#include "src/dataset/client_dataset.h"
#include "src/dataset/field_conversion.h"
#include "src/platform/failures.h"
#include "src/platform/message_box.h"
#include "src/screen/precos/preco_venda.h"

#include <optional>

const QString kPrecoForaDoLimite = QStringLiteral(
    "O preço de venda calculado é grande demais para ser gravado. Favor conferir o custo, o multiplicador e o "
    "divisor de unidade.");

namespace {

// The price as `PRECOR` takes it, or none when the column cannot hold it.
std::optional<QString> textoDoPreco(const ds::ClientDataSet &componentes) {
  const std::optional<std::int64_t> unidades = precoEmUnidades(componentes.fieldByName(u"CUSTOUNITR").asFloat(),
                                                               componentes.fieldByName(u"MULTIPLICADOR").asFloat(),
                                                               componentes.fieldByName(u"DIVISORUNID").asFloat());
  if (!unidades) return std::nullopt;
  const QChar separador = componentes.decimalSeparator();
  // For example, 123456 units become "12.3456", or "12,3456" with a comma separator.
  const QString texto = fb::Decimal{*unidades, 4}.toString(separador);
  try {
    // The converted value is dropped; only whether the conversion throws matters.
    ds::valueFromText(texto, componentes.fieldByName(u"PRECOR").def(), separador);
  } catch (const EConvertError &) {
    return std::nullopt;
  }
  return texto;
}

}  // namespace

bool definePrecoR(ds::ClientDataSet &componentes) {
  const std::optional<QString> preco = textoDoPreco(componentes);
  if (preco) componentes.fieldByName(u"PRECOR").setAsString(*preco);
  return preco.has_value();
}

void CalculaPreco(ds::ClientDataSet &componentes) {
  // The edit opens before the check, so a price that does not fit leaves the row in edit with both
  // prices unchanged.
  componentes.edit();
  const std::optional<QString> preco = textoDoPreco(componentes);
  if (!preco) {
    showMessage(kPrecoForaDoLimite);
    return;
  }
  // `PRECOUS` is zeroed only when `PRECOR` is about to be written.
  componentes.fieldByName(u"PRECOUS").setAsFloat(0);
  componentes.fieldByName(u"PRECOR").setAsString(*preco);
}
