#include "tools/demo/tables/synonyms.h"

#include "tools/demo/catalogue/other_components.h"
#include "tools/demo/catalogue/packaging_kinds.h"
#include "tools/demo/writing/prepared_insert.h"

#include <algorithm>

namespace demo {
namespace {

constexpr int kSynonymWidth = 50;  // SINONIMO.APELIDO

// A synonym left behind by an item since removed from the register: its code
// is one past the last, which no component has.
const QString kOrphanSynonym = QStringLiteral("Frasco de xarope");

// "Frasco ambar 100 ml" is also asked for as "Vidro ambar 100 ml".
QString synonymOf(const DemoComponent &item) {
  if (item.repetition > 0) return {};
  if (!item.isPackaging()) return otherComponents()[std::size_t(item.catalogueLine)].synonym;
  const PackagingKind &kind = packagingKinds()[std::size_t(item.catalogueLine)];
  if (kind.synonym.isEmpty()) return {};
  return kind.synonym + item.description.mid(kind.name.size());
}

}  // namespace

void writeSynonyms(fb::Transaction &transaction, const std::vector<DemoComponent> &components) {
  PreparedInsert rows(transaction, QStringLiteral("SINONIMO"), {QStringLiteral("APELIDO"), QStringLiteral("CODIGO")});
  for (const DemoComponent &item : components) {
    const QString synonym = synonymOf(item);
    if (!synonym.isEmpty() && synonym.size() <= kSynonymWidth) rows.add({synonym, item.code});
  }
  int largestCode = 0;
  for (const DemoComponent &item : components) largestCode = std::max(largestCode, item.code.toInt());
  rows.add({kOrphanSynonym, QStringLiteral("%1").arg(largestCode + 1, 6, 10, QLatin1Char('0'))});
}

}  // namespace demo
