/*
 * Writes one COMPONEN row for each planned component through a single prepared insert whose
 * columns are kColumns. packagingRow and otherRow each build the 32 values in exactly that column
 * order. They draw from one generator seeded apart from the planner's, so the rows repeat from run
 * to run, and changing any draw changes the values of later rows.
 */
#include "tools/demo/tables/components.h"

#include "tools/demo/catalogue/manufacturers.h"
#include "tools/demo/catalogue/other_components.h"
#include "tools/demo/catalogue/packaging_kinds.h"
#include "tools/demo/writing/prepared_insert.h"
#include "tools/demo/writing/pricing.h"
#include "tools/demo/writing/seeded_random.h"

namespace demo {
namespace {

using fb::Decimal;
using fb::Value;

constexpr int kFormsWidth = 60;         // GRUPOPRECO
constexpr int kAbbreviationWidth = 40;  // EXCIPIENTE4
const QString kListSeparator = QStringLiteral(", ");

// Each name's position is its value's position in packagingRow and otherRow, so adding or moving a
// column means editing all three together. For packaging, DOSAGEMMAX carries the volume,
// CORCAPSULA the capsule colour, EXCIPIENTE4 the abbreviation and GRUPOPRECO the forms.
const QStringList kColumns = {
    QStringLiteral("CODIGO"),         QStringLiteral("COMPONENTE"),     QStringLiteral("GRUPO"),
    QStringLiteral("FAMILIA"),        QStringLiteral("UNID"),           QStringLiteral("UNID_VENDA"),
    QStringLiteral("CONTROLADA"),     QStringLiteral("LISTA"),          QStringLiteral("CUSTOUNITR"),
    QStringLiteral("MULTIPLICADOR"),  QStringLiteral("DIVISORUNID"),    QStringLiteral("PRECOUS"),
    QStringLiteral("PRECOR"),         QStringLiteral("CUSTOFIXO"),      QStringLiteral("QDEESTOQUE"),
    QStringLiteral("ESTOQUECRITICO"), QStringLiteral("ESTOQUEMAXIMO"),  QStringLiteral("FABRICANTE"),
    QStringLiteral("FORNECEDOR"),     QStringLiteral("FATORCORRECAO"),  QStringLiteral("DENSIDADE"),
    QStringLiteral("FATORDILUICAO"),  QStringLiteral("USAEXCIPIENTE"),  QStringLiteral("USOCONTINUO"),
    QStringLiteral("GRUPOF"),         QStringLiteral("USAR_FORMPRECO"), QStringLiteral("DOSAGEMMAX"),
    QStringLiteral("CORCAPSULA"),     QStringLiteral("EXCIPIENTE4"),    QStringLiteral("GRUPOPRECO"),
    QStringLiteral("CONDARMAZENA"),   QStringLiteral("FICHATECNICA")};

const Decimal kOne{1, 0};

// The forms a packaging item serves, as many as fit the column, from a random start.
QString formsOf(const PackagingKind &kind, SeededRandom &random) {
  // No forms gives an empty string, stored as NULL, without consuming a random draw.
  if (kind.forms.isEmpty()) return {};
  const int wanted = random.between(1, int(kind.forms.size()));
  QString joined;
  // Takes the first wanted forms in catalogue order and stops at the first one that would pass 60
  // characters; forms of 8 and 3 letters join to 13 characters.
  for (int i = 0; i < wanted; ++i) {
    const QString next = joined.isEmpty() ? kind.forms[i] : joined + kListSeparator + kind.forms[i];
    if (next.size() > kFormsWidth) break;
    joined = next;
  }
  return joined;
}

struct Stock {
  double minimum;
  double maximum;
  double current;
};

// Minimum from the given range, maximum three to six times it, current stock from zero to the
// maximum: a minimum of 40 with factor 4 gives a maximum of 160.
Stock stockFor(SeededRandom &random, int smallest, int largest) {
  const double minimum = random.between(smallest, largest);
  const double maximum = minimum * random.between(3, 6);
  return {minimum, maximum, double(random.between(0, int(maximum)))};
}

// Empty text is stored as NULL rather than as an empty string.
Value textOrNull(const QString &text) { return text.isEmpty() ? Value() : Value(text); }

// Upper-cases only the first character and leaves the rest as it is, so âmbar becomes Âmbar.
QString capitalised(const QString &word) { return word.left(1).toUpper() + word.mid(1); }

// Picks only among manufacturers whose makesPackaging flag matches, so packaging and raw materials
// never share a maker.
const Manufacturer &manufacturerFor(bool packaging, SeededRandom &random) {
  std::vector<const Manufacturer *> candidates;
  for (const Manufacturer &m : manufacturers())
    if (m.makesPackaging == packaging) candidates.push_back(&m);
  return *random.pick(candidates);
}

std::vector<Value> packagingRow(const DemoComponent &item, SeededRandom &random) {
  const PackagingKind &kind = packagingKinds()[std::size_t(item.catalogueLine)];
  const PackagingSize &size = kind.sizes[item.sizeIndex];
  const QString &variant = kind.variants[item.variantIndex];
  // Bought by the thousand, sold by the unit: the limits count purchase units.
  const Stock stock = kind.divisor > 1 ? stockFor(random, 2, 20) : stockFor(random, 50, 1500);
  // The kind's abbreviation plus the size label in capitals, cut to 40 characters.
  const QString abbreviation = (kind.abbreviation + u' ' + size.label.toUpper()).left(kAbbreviationWidth);
  // Braced-list elements are evaluated left to right, so after the stock the draws for fixed cost,
  // manufacturer and forms happen in column order. PRECOUS is zero, PRECOR the computed sale
  // price, and CUSTOFIXO up to 0.3000 R$.
  return {item.code,
          item.description,
          item.group,
          QStringLiteral("Embalagens"),
          item.unit,
          QStringLiteral("un"),
          QStringLiteral("Não"),
          Value(),
          Decimal{item.cost, 4},
          Decimal{item.multiplier, 2},
          Decimal{item.divisor, 0},
          Decimal{0, 0},
          Decimal{salePrice(item.cost, item.multiplier, item.divisor), 4},
          Decimal{random.between(0, 3000), 4},
          stock.current,
          stock.minimum,
          stock.maximum,
          manufacturerFor(true, random).name,
          item.supplier,
          kOne,
          kOne,
          kOne,
          QStringLiteral("N"),
          QStringLiteral("N"),
          QStringLiteral("N"),
          QStringLiteral("S"),
          size.volume ? Value(*size.volume) : Value(),
          kind.variantIsCapsuleColour ? Value(capitalised(variant)) : Value(),
          abbreviation,
          textOrNull(formsOf(kind, random)),
          QStringLiteral("Local seco e arejado, ao abrigo da luz e do pó"),
          kind.sheet.arg(size.label)};
}

std::vector<Value> otherRow(const DemoComponent &item, SeededRandom &random) {
  const OtherComponent &source = otherComponents()[std::size_t(item.catalogueLine)];
  // Components counted in ml get a density from 0.85 to 1.25; all others keep 1.
  const bool liquid = item.unit == QLatin1String("ml");
  const Stock stock = stockFor(random, 20, 1000);
  // A component is controlled exactly when its catalogue line names a list, which also fills
  // LISTA.
  const bool controlled = !source.lista.isEmpty();
  // A quarter of the raw materials carry the supplier's technical sheet.
  const Value sheet = random.percent(25)
                          ? Value(QStringLiteral("%1 de grau farmacêutico. Laudo de análise do fornecedor arquivado "
                                                 "no controle de qualidade; conferir teor e validade a cada lote.")
                                      .arg(source.description))
                          : Value();
  return {item.code,
          item.description,
          item.group,
          source.family,
          item.unit,
          item.unit,
          controlled ? QStringLiteral("Sim") : QStringLiteral("Não"),
          textOrNull(source.lista),
          Decimal{item.cost, 4},
          Decimal{item.multiplier, 2},
          Decimal{item.divisor, 0},
          Decimal{0, 0},
          Decimal{salePrice(item.cost, item.multiplier, item.divisor), 4},
          Value(),
          stock.current,
          stock.minimum,
          stock.maximum,
          manufacturerFor(false, random).name,
          item.supplier,
          kOne,
          liquid ? Value(Decimal{random.between(85, 125), 2}) : Value(kOne),
          kOne,
          QStringLiteral("N"),
          QStringLiteral("N"),
          QStringLiteral("N"),
          QStringLiteral("S"),
          Value(),
          Value(),
          Value(),
          Value(),
          QStringLiteral("Conservar entre 15 °C e 30 °C, em recipiente bem fechado, ao abrigo da luz e da umidade"),
          sheet};
}

}  // namespace

void writeComponents(fb::Transaction &transaction, const std::vector<DemoComponent> &components) {
  SeededRandom random(1001);
  PreparedInsert rows(transaction, QStringLiteral("COMPONEN"), kColumns);
  for (const DemoComponent &item : components)
    rows.add(item.isPackaging() ? packagingRow(item, random) : otherRow(item, random));
}

}  // namespace demo
