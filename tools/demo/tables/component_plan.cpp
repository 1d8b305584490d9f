/*
 * Plans the whole component register in memory before anything is written. Each row becomes either
 * a packaging item, cycling through every kind, size and variant of the packaging catalogue, or
 * another component, cycling through the other catalogue. One seeded generator serves both kinds
 * in row order, so the same DemoSize always yields the same plan, and any change in the order of
 * draws shifts every later row.
 */
#include "tools/demo/tables/component_plan.h"

#include "tools/demo/catalogue/other_components.h"
#include "tools/demo/catalogue/packaging_kinds.h"
#include "tools/demo/catalogue/suppliers.h"
#include "tools/demo/writing/pricing.h"
#include "tools/demo/writing/seeded_random.h"

namespace demo {
namespace {

constexpr int kCodeDigits = 6;
// Multipliers in hundredths: 2.00 to 3.50.
const std::vector<int> kMultipliers = {200, 250, 280, 300, 350};

struct PackagingChoice {
  int kind;
  int size;
  int variant;
};

// Round robin over the kinds, so that a small demo still shows every kind.
std::vector<PackagingChoice> packagingChoices() {
  const auto &kinds = packagingKinds();
  std::vector<std::vector<PackagingChoice>> perKind(kinds.size());
  for (int k = 0; k < int(kinds.size()); ++k)
    for (int v = 0; v < int(kinds[std::size_t(k)].variants.size()); ++v)
      for (int s = 0; s < int(kinds[std::size_t(k)].sizes.size()); ++s) perKind[std::size_t(k)].push_back({k, s, v});

  // Round r takes the r-th choice of each kind that still has one, and the loop ends at the first
  // round that adds nothing; kinds with two and three choices give a0 b0 a1 b1 b2.
  std::vector<PackagingChoice> order;
  for (std::size_t round = 0;; ++round) {
    const std::size_t before = order.size();
    for (const auto &choices : perKind)
      if (round < choices.size()) order.push_back(choices[round]);
    if (order.size() == before) return order;
  }
}

QString packagingDescription(const PackagingKind &kind, const PackagingChoice &choice) {
  QString description = kind.name + u' ' + kind.sizes[choice.size].label;
  const QString &variant = kind.variants[choice.variant];
  if (!variant.isEmpty()) description += u' ' + variant;
  return description;
}

// Costs whose price would fall exactly halfway are moved by 0.0001 R$.
std::int64_t costWithoutTie(std::int64_t cost, int multiplier, int divisor) {
  while (priceIsATie(cost, multiplier, divisor)) ++cost;
  return cost;
}

DemoComponent packagingItem(int ordinal, const std::vector<PackagingChoice> &choices, SeededRandom &random) {
  const PackagingChoice &choice = choices[std::size_t(ordinal) % choices.size()];
  const PackagingKind &kind = packagingKinds()[std::size_t(choice.kind)];
  // Each full lap over the choices raises the repetition: with 30 choices, ordinal 35 takes choice
  // 5 on its second use.
  const int repetition = ordinal / int(choices.size());
  const int multiplier = random.pick(kMultipliers);
  // Costs vary a little from the list price, as lots and sources do.
  const std::int64_t listed = kind.firstSizeCost + std::int64_t(choice.size) * kind.costStepPerSize;
  // Adds 0 to 8 percent, truncated by integer division: a listed 8500 (R$ 0,85) with a draw of 5
  // becomes 8925.
  const std::int64_t cost = listed + listed * random.between(0, 8) / 100;
  DemoComponent item;
  item.description = repeatedDescription(packagingDescription(kind, choice), repetition);
  item.group = QStringLiteral("EMB");
  item.unit = kind.unit;
  item.multiplier = multiplier;
  item.divisor = kind.divisor;
  item.cost = costWithoutTie(cost, multiplier, kind.divisor);
  item.supplier = random.pick(packagingSuppliers()).tradeName;
  item.catalogueLine = choice.kind;
  item.sizeIndex = choice.size;
  item.variantIndex = choice.variant;
  item.repetition = repetition;
  return item;
}

DemoComponent otherItem(int ordinal, SeededRandom &random) {
  const auto &lines = otherComponents();
  const int line = ordinal % int(lines.size());
  const OtherComponent &source = lines[std::size_t(line)];
  const int repetition = ordinal / int(lines.size());
  const int multiplier = random.pick(kMultipliers);
  const std::int64_t cost = source.cost + source.cost * random.between(0, 12) / 100;
  DemoComponent item;
  item.description = repeatedDescription(source.description, repetition);
  item.group = source.group;
  item.unit = source.unit;
  item.multiplier = multiplier;
  item.divisor = 1;
  item.cost = costWithoutTie(cost, multiplier, 1);
  item.supplier = random.pick(rawMaterialSuppliers()).tradeName;
  item.catalogueLine = line;
  item.repetition = repetition;
  return item;
}

}  // namespace

QString repeatedDescription(const QString &description, int repetition) {
  // Repetition 0 keeps the catalogue text; repetition 1 appends ref. 2, so the first copy is the
  // unnumbered one.
  return repetition == 0 ? description : QStringLiteral("%1 ref. %2").arg(description).arg(repetition + 1);
}

std::vector<DemoComponent> planComponents(const DemoSize &size) {
  SeededRandom random(20261211);
  const std::vector<PackagingChoice> choices = packagingChoices();
  std::vector<DemoComponent> components;
  components.reserve(std::size_t(size.components));
  int packaging = 0;
  int others = 0;
  for (int i = 0; i < size.components; ++i) {
    // Even spread: row i is packaging when the running share of packaging steps up.
    const bool isPackaging =
        std::int64_t(i + 1) * size.packaging / size.components > std::int64_t(i) * size.packaging / size.components;
    DemoComponent item = isPackaging ? packagingItem(packaging++, choices, random) : otherItem(others++, random);
    // Codes follow row order from 000001 whatever the group, so all groups share one sequence.
    item.code = QString::number(i + 1).rightJustified(kCodeDigits, u'0');
    components.push_back(std::move(item));
  }
  return components;
}

}  // namespace demo
