#pragma once

namespace ds {
class ClientDataSet;
}

// Whether the dataset has a row that delete would act on (the row being inserted counts).
bool canDeleteRecord(const ds::ClientDataSet &dataSet);

// Asks "Delete record?" (OK, Cancel) and deletes the current row on OK.
void deleteRecordAfterQuestion(ds::ClientDataSet &dataSet);
