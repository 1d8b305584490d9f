#pragma once

#include <functional>
#include <QStringView>

namespace ds {
class ClientDataSet;
}

// Sends the pending changes of `dataSet` with at most `maxErrors` errors (−1:
// no limit) and re-reads it (unless `releia` is false). A refusal that
// `corrigeRecusa` mends (it returns true) is sent again, a few times at most;
// one left unmended leaves the change log, so that it blocks nothing, and
// goes back on the screen as it was typed, with the database's reason.
// After the re-read the cursor goes back to the stored row, found by `campoChave`
// when one is given (the rows may sort differently now).
void gravaAlteracoes(ds::ClientDataSet &dataSet, int maxErrors, const std::function<bool()> &corrigeRecusa = {},
                     bool releia = true, QStringView campoChave = {});
