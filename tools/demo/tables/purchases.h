#pragma once

#include "tools/demo/tables/component_plan.h"

namespace fb {
class Transaction;
}

namespace demo {

// FORNECED, NFISCAL and COMPRAS: the suppliers and two years of invoices with
// their purchased items. A purchase names its item by the description in
// capitals and its supplier by trade name. Every purchase has its invoice
// header and every supplier its row, but for the first packaging item the
// register shows: one of its purchases lacks the header, one comes from a
// supplier that was never registered.
void writePurchases(fb::Transaction &transaction, const std::vector<DemoComponent> &components);

}  // namespace demo
