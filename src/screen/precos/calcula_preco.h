#pragma once

#include <QString>

namespace ds {
class ClientDataSet;
}

// The answer when cost, multiplier and divisor give a price too large to store.
extern const QString kPrecoForaDoLimite;

// Writes the sale price `PRECOR` of the row being inserted or changed from its
// cost, multiplier and divisor. False, with nothing written, when the price
// does not fit its column.
bool definePrecoR(ds::ClientDataSet &componentes);

// Starts an edit of the item under the cursor, sets `PRECOUS` to 0 and
// computes `PRECOR`. A price too large to store is answered with
// kPrecoForaDoLimite and leaves both prices as they were.
void CalculaPreco(ds::ClientDataSet &componentes);
