/*
 * Keeps one merged entry per changed row. Each log call looks up the row's entry by id and either
 * appends a new entry or folds the change into the existing one, so the log holds only the net
 * effect. forget removes entries by row id once they are settled.
 */
#include "src/dataset/change_log.h"

#include <algorithm>

namespace ds {

std::vector<Change>::iterator ChangeLog::entryOf(quint64 rowId) {
  return std::find_if(changes_.begin(), changes_.end(), [rowId](const Change &c) { return c.rowId == rowId; });
}

void ChangeLog::logInsert(const Row &row) { changes_.push_back({ChangeKind::Insert, row.id, {}, row.values}); }

void ChangeLog::logUpdate(const Row &before, const Row &after) {
  const auto entry = entryOf(after.id);
  if (entry == changes_.end()) {
    // A first update that leaves every value as it was is not logged at all.
    if (before.values != after.values) changes_.push_back({ChangeKind::Update, after.id, before.values, after.values});
    return;
  }
  // An insert keeps its kind and only takes the newer values, so it is still sent as one insert.
  entry->current = after.values;
  // A row changed back to what was read has nothing left to send.
  if (entry->kind == ChangeKind::Update && entry->current == entry->original) changes_.erase(entry);
}

void ChangeLog::logDelete(const Row &row, int position) {
  const auto entry = entryOf(row.id);
  if (entry == changes_.end()) {
    changes_.push_back({ChangeKind::Delete, row.id, row.values, {}, {}, position});
  } else if (entry->kind == ChangeKind::Insert) {
    changes_.erase(entry);  // never stored: nothing to remove
  } else {
    // An update turned into a removal keeps as original the values first read, not those of the
    // later update.
    entry->kind = ChangeKind::Delete;
    entry->current.clear();
    entry->position = position;
  }
}

void ChangeLog::forget(const QList<quint64> &rowIds) {
  std::erase_if(changes_, [&](const Change &c) { return rowIds.contains(c.rowId); });
}

}  // namespace ds
