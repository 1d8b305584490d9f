#include "src/screen/precos/preco_venda.h"

#include <cmath>
#include <limits>

// Stored prices depend on the last bit of these steps: they need the 64-bit
// mantissa of the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64, "prices need 64-bit-mantissa extended precision");

std::optional<std::int64_t> precoEmUnidades(double custo, double multiplicador, double divisor) {
  long double preco = static_cast<long double>(custo) * multiplicador;
  if (divisor != 0) preco /= divisor;
  const long double unidades = static_cast<long double>(static_cast<double>(preco)) * 10000;
  // Beyond 2^62 no price is meant; it also keeps the conversion below exact.
  if (!std::isfinite(unidades) || std::fabs(unidades) > 0x1p62L) return std::nullopt;
  return static_cast<std::int64_t>(std::nearbyintl(unidades));  // the default rounding: ties to even
}
