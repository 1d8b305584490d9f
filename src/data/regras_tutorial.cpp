/*
 * Sends each tutorial change at once, stopping at the first error.
 */
#include "src/data/dm.h"
#include "src/data/gravacao.h"

// After the re-read, the cursor returns to the stored page by PAGINA.
void TDM::TutorialAfterPost() { gravaAlteracoes(Tutorial, 1, {}, true, u"PAGINA"); }

void TDM::TutorialAfterDelete() { gravaAlteracoes(Tutorial, 1); }
