/*
 * Copies every tutorial page into TUTORIAL with its subject and number, in the catalogue's order,
 * through one prepared insert.
 */
#include "tools/demo/tables/tutorial.h"

#include "tools/demo/catalogue/tutorial_pages.h"
#include "tools/demo/writing/prepared_insert.h"

namespace demo {

void writeTutorial(fb::Transaction &transaction) {
  PreparedInsert rows(transaction, QStringLiteral("TUTORIAL"),
                      {QStringLiteral("ASSUNTO"), QStringLiteral("PAGINA"), QStringLiteral("TEXTO")});
  for (const TutorialPage &page : tutorialPages()) rows.add({page.subject, page.number, page.text});
}

}  // namespace demo
