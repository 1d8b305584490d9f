/*
 * Validates the requested size and plans the component register once. It then writes every central
 * table inside one transaction and the tutorial inside another, committing both only after all
 * writes have returned.
 */
#include "tools/demo/demo_generator.h"

#include "src/firebird/transaction.h"
#include "tools/demo/tables/associated_items.h"
#include "tools/demo/tables/component_plan.h"
#include "tools/demo/tables/components.h"
#include "tools/demo/tables/purchases.h"
#include "tools/demo/tables/quality_control.h"
#include "tools/demo/tables/reference_tables.h"
#include "tools/demo/tables/synonyms.h"
#include "tools/demo/tables/tutorial.h"
#include "tools/demo/tables/users.h"

#include <stdexcept>

namespace demo {
namespace {

// Codes have six digits; the register offers no code after 999999.
constexpr int kLargestCode = 999999;

// Example: 220 components with 150 packaging passes; 220 with 221 packaging, or any negative
// count, throws before anything is written.
void checkSize(const DemoSize &size) {
  if (size.components < 0 || size.components > kLargestCode)
    throw std::invalid_argument("the number of components must lie between 0 and 999999");
  if (size.packaging < 0 || size.packaging > size.components)
    throw std::invalid_argument("the number of packaging items must lie between 0 and the number of components");
}

}  // namespace

void generate(fb::Connection &central, fb::Connection &tutorial, const DemoSize &size) {
  checkSize(size);
  // Every table writer receives this one plan, so codes, descriptions and suppliers agree between
  // COMPONEN and the tables that refer to it.
  const std::vector<DemoComponent> components = planComponents(size);

  fb::Transaction centralWork(central);
  writeReferenceTables(centralWork);
  writeComponents(centralWork, components);
  writeUsers(centralWork);
  writeSynonyms(centralWork, components);
  writeAssociatedItems(centralWork, components);
  writeQualityControl(centralWork, components);
  writePurchases(centralWork, components);

  fb::Transaction tutorialWork(tutorial);
  writeTutorial(tutorialWork);

  // Reached only when every writer returned; an exception from any of them skips both commits.
  centralWork.commit();
  tutorialWork.commit();
}

}  // namespace demo
