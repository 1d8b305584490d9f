#pragma once

#include <cstdint>
#include <optional>

// The sale price of a packaging item in units of 0.0001 R$: cost × multiplier,
// divided by the divisor unless it is 0. Product and quotient are taken in
// extended precision and the quotient rounded to a double; that double times
// 10000, in extended precision, is rounded to the nearest unit, ties to even.
// None when the price is no finite number of units.
std::optional<std::int64_t> precoEmUnidades(double custo, double multiplicador, double divisor);
