#include "tools/demo/tables/purchases.h"

#include "src/platform/ascii_case.h"
#include "src/platform/win1252.h"
#include "tools/demo/catalogue/suppliers.h"
#include "tools/demo/writing/prepared_insert.h"
#include "tools/demo/writing/seeded_random.h"

#include <algorithm>
#include <map>
#include <QDateTime>

namespace demo {
namespace {

using fb::Decimal;

const QDate kFirstPurchase(2025, 1, 6);
constexpr int kPurchaseDays = 690;
constexpr int kItemsPerInvoice = 3;  // on average; sets how many invoices a demo gets
const std::vector<QString> kStores = {QStringLiteral("Matriz"), QStringLiteral("Filial Centro"),
                                      QStringLiteral("Filial Shopping")};

void writeSuppliers(fb::Transaction &transaction) {
  PreparedInsert rows(transaction, QStringLiteral("FORNECED"),
                      {QStringLiteral("CODIGO"), QStringLiteral("NOMEFANTASIA"), QStringLiteral("RAZAOSOCIAL"),
                       QStringLiteral("CNPJ"), QStringLiteral("TEL"), QStringLiteral("CIDADE"), QStringLiteral("UF")});
  for (const auto *list : {&packagingSuppliers(), &rawMaterialSuppliers()})
    for (const Supplier &s : *list) rows.add({s.code, s.tradeName, s.companyName, s.cnpj, s.phone, s.city, s.state});
}

class InvoiceWriter {
 public:
  explicit InvoiceWriter(fb::Transaction &transaction)
      : invoices_(transaction, QStringLiteral("NFISCAL"),
                  {QStringLiteral("NOTAFISCAL"), QStringLiteral("FORNECEDOR"), QStringLiteral("DATA"),
                   QStringLiteral("VALORTOTAL")}),
        purchases_(transaction, QStringLiteral("COMPRAS"),
                   {QStringLiteral("COMPONENTE"), QStringLiteral("LABORATORIO"), QStringLiteral("NOTAFISCAL"),
                    QStringLiteral("FORNECEDOR"), QStringLiteral("DATA"), QStringLiteral("QUANTIDADE"),
                    QStringLiteral("UNIDADE"), QStringLiteral("PRECOUNITR"), QStringLiteral("SALDO")}) {}

  // Invoices from the suppliers of `items`, each with a few of that supplier's items.
  void writeInvoices(const std::vector<const DemoComponent *> &items, SeededRandom &random) {
    std::map<QString, std::vector<const DemoComponent *>> bySupplier;
    for (const DemoComponent *item : items) bySupplier[item->supplier].push_back(item);
    std::vector<const std::vector<const DemoComponent *> *> supplierItems;
    for (const auto &entry : bySupplier) supplierItems.push_back(&entry.second);

    const int count = (int(items.size()) + kItemsPerInvoice - 1) / kItemsPerInvoice;
    for (int i = 0; i < count; ++i) writeRandomInvoice(*random.pick(supplierItems), random);
  }

  struct Invoice {
    QString supplier;
    QDate date;
    QString store;
    bool headerEntered = true;  // false: the purchased items were typed in, the invoice header never
  };

  void writeInvoice(const Invoice &invoice, const std::vector<const DemoComponent *> &lines, SeededRandom &random) {
    const QString number = QString::number(++lastNumber_).rightJustified(6, u'0');
    const QDateTime date(invoice.date, QTime(0, 0));
    std::int64_t total = 0;  // 0.0001 R$
    for (const DemoComponent *item : lines) {
      // Capsules come by the thousand, everything else by the box.
      const std::int64_t quantity = item->divisor > 1 ? random.between(1, 20) : 50 * random.between(1, 40);
      const std::int64_t price = item->cost * random.between(95, 105) / 100;
      total += quantity * price;
      purchases_.add({maiusculasAZ(item->description), invoice.store, number, invoice.supplier, date, double(quantity),
                      item->unit, Decimal{price, 4}, Decimal{quantity * price, 4}});
    }
    if (invoice.headerEntered) invoices_.add({number, invoice.supplier, date, Decimal{(total + 50) / 100, 2}});
  }

 private:
  void writeRandomInvoice(const std::vector<const DemoComponent *> &offered, SeededRandom &random) {
    const QString supplier = offered.front()->supplier;
    const QDate date = kFirstPurchase.addDays(random.below(kPurchaseDays));
    const QString store = random.pick(kStores);
    std::vector<const DemoComponent *> lines;
    const int wanted = random.between(1, 2 * kItemsPerInvoice - 1);
    for (int attempt = 0; attempt < wanted; ++attempt) {
      const DemoComponent *item = random.pick(offered);
      if (std::find(lines.begin(), lines.end(), item) == lines.end()) lines.push_back(item);
    }
    writeInvoice({supplier, date, store}, lines, random);
  }

  PreparedInsert invoices_;
  PreparedInsert purchases_;
  int lastNumber_ = 0;
};

// The packaging item that the register shows first after the login, in the
// order of its descriptions as the database sorts them.
const DemoComponent *firstShown(const std::vector<const DemoComponent *> &packaging) {
  const auto byStoredText = [](const DemoComponent *a, const DemoComponent *b) {
    return win1252::encode(a->description) < win1252::encode(b->description);
  };
  return *std::min_element(packaging.begin(), packaging.end(), byStoredText);
}

// The first item's last purchases show each thing its panel can show: the
// newest from its usual supplier, after every other purchase of the demo; an
// older one from a supplier that was never registered, so with no
// telephone; and one whose invoice header was never entered, which the
// panel leaves out.
void writeFirstItemHistory(InvoiceWriter &writer, const DemoComponent &item, SeededRandom &random) {
  const QDate newest = kFirstPurchase.addDays(kPurchaseDays);
  const QString &store = kStores.front();
  writer.writeInvoice({item.supplier, newest, store}, {&item}, random);
  writer.writeInvoice({unregisteredSupplier(), newest.addDays(-60), store}, {&item}, random);
  writer.writeInvoice({item.supplier, newest.addDays(-30), store, false}, {&item}, random);
}

}  // namespace

void writePurchases(fb::Transaction &transaction, const std::vector<DemoComponent> &components) {
  writeSuppliers(transaction);

  std::vector<const DemoComponent *> packaging;
  std::vector<const DemoComponent *> others;
  for (const DemoComponent &item : components) (item.isPackaging() ? packaging : others).push_back(&item);

  SeededRandom random(1006);
  InvoiceWriter writer(transaction);
  writer.writeInvoices(packaging, random);
  writer.writeInvoices(others, random);
  if (!packaging.empty()) writeFirstItemHistory(writer, *firstShown(packaging), random);
}

}  // namespace demo
