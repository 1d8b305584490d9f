/*
 * Fills the TUTORIAL table with every page of the built-in catalogue through one prepared insert,
 * storing each page's subject, number and text in that column order.
 */
#include "src/data/demo/tables/tutorial.h"

#include "src/data/demo/catalogue/tutorial_pages.h"
#include "src/data/demo/writing/prepared_insert.h"

namespace demo {

void writeTutorial(fb::Transaction &transaction) {
  PreparedInsert rows(transaction, QStringLiteral("TUTORIAL"),
                      {QStringLiteral("ASSUNTO"), QStringLiteral("PAGINA"), QStringLiteral("TEXTO")});
  for (const TutorialPage &page : tutorialPages()) rows.add({page.subject, page.number, page.text});
}

}  // namespace demo
