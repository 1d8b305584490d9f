/*
 * Implements an in-memory dataset. open and refresh read the provider's answer into packed rows
 * that carry ids from an ever-growing counter. Moves and inserts go through leaveRowForMove, which
 * posts or cancels a pending edit row first. post, deleteRecord and the reopen methods keep the
 * held rows, the cursor and the change log in step, while editRow_ holds the row being inserted or
 * changed. Changes of rows, cursor or state reach the bound data sources through notify, which
 * holds the notices while controls are disabled and announces them once on enable.
 */
#include "src/dataset/client_dataset.h"

#include "src/dataset/data_source.h"
#include "src/dataset/field_conversion.h"
#include "src/dataset/sql_text.h"
#include "src/firebird/database_error.h"

#include <algorithm>
#include <QLocale>

namespace ds {

ClientDataSet::ClientDataSet(QString name, Provider &provider)
    : name_(std::move(name)), provider_(provider), decimalSeparator_(QLocale().decimalPoint().at(0)) {}

ClientDataSet::~ClientDataSet() {
  // The command is marked in use only while the dataset is open, so destroying an open dataset
  // releases it. Sources are unhooked so that none keeps pointing at this dataset.
  if (isOpen()) provider_.command().inUse_ = false;
  for (DataSource *source : sources_) source->dataSet_ = nullptr;
}

void ClientDataSet::setFieldDefs(const QList<FieldDef> &defs) {
  if (isOpen()) throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(name_));
  declared_ = defs;
  fields_.clear();
  // Each field's index is its position, which is also where its value sits in every held row.
  for (const FieldDef &def : defs) fields_.emplace_back(new Field(*this, int(fields_.size()), def));
}

void ClientDataSet::open() {
  if (isOpen()) return;
  fb::ResultSet answer = provider_.fetch();
  // The fields must exist before takeRows, which maps each of them to a column of the answer.
  makeFields(answer.columns);
  rows_ = takeRows(std::move(answer));
  provider_.command().inUse_ = true;
  current_ = rows_.empty() ? -1 : 0;
  // bof is set even when there are rows, so prior right after opening moves nothing; eof is set
  // only when there are none.
  bof_ = true;
  eof_ = rows_.empty();
  setState(DataSetState::Browse);
  notify(Notice::DataSetChanged);
  if (!rows_.empty()) fire(afterScroll);
}

void ClientDataSet::close() {
  if (!isOpen()) return;
  fire(beforeClose);
  // A before-close handler may already have closed the dataset; then nothing is left to drop.
  if (!isOpen()) return;
  rows_.clear();
  log_.clear();
  editRow_.reset();
  modified_ = false;
  current_ = -1;
  bof_ = eof_ = true;
  provider_.command().inUse_ = false;
  // Declared fields outlive a close; fields made from an answer go with it.
  if (declared_.isEmpty()) fields_.clear();
  setState(DataSetState::Closed);
  notify(Notice::DataSetChanged);
}

void ClientDataSet::refresh() {
  if (!leaveRowForMove()) return;
  // The re-read gives every row a new id, so the logged changes could no longer find their rows.
  if (!log_.isEmpty()) throw EDatabaseError(QStringLiteral("Must apply updates before refreshing data"));
  const int position = recordNumber();
  rows_ = takeRows(provider_.fetch());
  // The old record number is clamped to the new count: number 7 with 5 rows read back puts the
  // cursor on index 4, and number 0 (no row before) gives index 0.
  current_ = rows_.empty() ? -1 : std::clamp(position, 1, recordCount()) - 1;
  bof_ = eof_ = rows_.empty();
  notify(Notice::DataSetChanged);
}

void ClientDataSet::makeFields(const QList<fb::Column> &columns) {
  if (!declared_.isEmpty()) return;
  fields_.clear();
  for (const fb::Column &column : columns) {
    // Only text columns pass their length on; required follows whether the column may be null.
    FieldDef def{column.name, column.type, column.type == fb::ColumnType::Text ? column.length : 0, 0, column.scale};
    def.required = !column.nullable;
    fields_.emplace_back(new Field(*this, int(fields_.size()), def));
  }
}

std::vector<ClientDataSet::HeldRow> ClientDataSet::takeRows(fb::ResultSet answer) {
  // Only columns taken from the table named after FROM get a name to write back to; others, such
  // as computed or joined columns, get an empty one.
  const QString table = sql_text::tableAfterFrom(provider_.command().text());
  QList<int> source;
  QList<WriteColumn> writeColumns;
  for (const auto &field : fields_) {
    // Fields made from the answer match its columns one to one, even where two share a name.
    const int index = declared_.isEmpty() ? field->index() : answer.indexOf(field->fieldName());
    if (index < 0) throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name_, field->fieldName()));
    const fb::Column &column = answer.columns[index];
    // A declared field must have exactly its column's type; no conversion is tried.
    if (column.type != field->dataType())
      throw EDatabaseError(QStringLiteral("%1: Type mismatch for field '%2'").arg(name_, field->fieldName()));
    const bool ofTable = !column.field.isEmpty() && column.relation == table;
    writeColumns << WriteColumn{ofTable ? column.field : QString(), field->isKey(),
                                field->dataType() != fb::ColumnType::Blob};
    source << index;
  }
  // When the fields take all the answer's columns in its own order (0, 1, 2 of a three-column
  // answer), the value lists are used as they are instead of being copied cell by cell.
  bool inAnswerOrder = source.size() == answer.columns.size();
  for (int i = 0; inAnswerOrder && i < source.size(); ++i) inAnswerOrder = source[i] == i;

  std::vector<HeldRow> rows;
  rows.reserve(answer.rows.size());
  QList<fb::Value> inFieldOrder(source.size());
  for (QList<fb::Value> &values : answer.rows) {
    if (!inAnswerOrder) {
      for (int i = 0; i < source.size(); ++i) inFieldOrder[i] = values[source[i]];
    }
    // Ids come from lastRowId_, which only grows, so a row read now never shares an id with one
    // held before.
    rows.push_back({++lastRowId_, PackedRow(inAnswerOrder ? values : inFieldOrder)});
    values.clear();  // the answer's copy is not needed any more
  }
  writeColumns_ = writeColumns;
  return rows;
}

// While inserting, the new row counts at insertAt_: inserting before index 2 gives record number
// 3.
int ClientDataSet::recordNumber() const { return state_ == DataSetState::Insert ? insertAt_ + 1 : current_ + 1; }

void ClientDataSet::first() {
  if (!leaveRowForMove()) return;
  bof_ = true;
  eof_ = rows_.empty();
  moveTo(rows_.empty() ? -1 : 0);
}

void ClientDataSet::last() {
  if (!leaveRowForMove()) return;
  eof_ = true;
  // eof is always set, so next after last moves nothing; bof only when there is no row.
  bof_ = rows_.empty();
  moveTo(recordCount() - 1);
}

int ClientDataSet::moveBy(int distance) {
  // Moving on past an end already reached does nothing and reports 0 rows.
  if (!leaveRowForMove() || distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
  // Computed in long long so that a distance near the int limits cannot overflow.
  const long long wanted = (long long)current_ + distance;
  bof_ = wanted < 0;
  eof_ = wanted >= recordCount();
  // With 5 rows, current 3 and distance 4: wanted 7 sets eof, the target clamps to 4, and 1 row is
  // reported moved.
  const int target = int(std::clamp<long long>(wanted, 0, recordCount() - 1));
  const int moved = std::abs(target - current_);
  moveTo(target);
  return moved;
}

bool ClientDataSet::locate(QStringView fieldName, const QString &value) {
  if (!leaveRowForMove()) return false;
  const Field &field = fieldByName(fieldName);
  for (int row = 0; row < recordCount(); ++row) {
    // The match is exact, on the cell's text formatted with the dataset's decimal separator.
    if (rows_[row].cells.value(field.index()).toString(decimalSeparator_) != value) continue;
    bof_ = eof_ = false;
    moveTo(row);
    return true;
  }
  return false;
}

void ClientDataSet::findNearest(const QString &value) {
  if (!leaveRowForMove()) return;
  const QList<sql_text::SortColumn> order = sql_text::orderBy(provider_.command().text());
  // The search column is the first column of the command's ORDER BY, which must also be a field of
  // the dataset.
  const Field *field = order.isEmpty() ? nullptr : findField(order.first().name);
  if (!field) throw EDatabaseError(QStringLiteral("%1: No index currently active").arg(name_));
  if (rows_.empty()) return;
  const fb::Value wanted = valueFromText(value, field->def(), decimalSeparator_);
  const int direction = order.first().descending ? -1 : 1;
  // Starts on the last row, which is kept when no row reaches the wanted value.
  int target = recordCount() - 1;
  for (int row = 0; row < recordCount(); ++row) {
    // The direction flips the sign of the comparison, so in a descending order the first row not
    // above the wanted value is taken: rows 9, 5, 2 and value 4 stop on 2.
    if (direction * compareValues(rows_[row].cells.value(field->index()), wanted) >= 0) {
      target = row;
      break;
    }
  }
  bof_ = eof_ = false;
  moveTo(target);
}

bool ClientDataSet::moveToShownRow(int row) {
  checkActive();
  if (row < 0 || row >= shownRowCount()) return false;
  if (row == shownCurrentRow()) return true;
  // Shown rows after the row being inserted sit one lower in rows_: inserting at 2, shown row 4 is
  // held row 3.
  const int held = state_ == DataSetState::Insert && row > insertAt_ ? row - 1 : row;
  // The id is taken before leaving the row, because the post or cancel on the way may add or drop
  // a held row and shift the indexes.
  const quint64 id = rows_[held].id;
  if (!leaveRowForMove() || rows_.empty()) return false;
  const auto found = std::find_if(rows_.begin(), rows_.end(), [id](const HeldRow &r) { return r.id == id; });
  // When the id is gone (the rows were re-read), the same position is used, clamped to the new
  // count.
  const int target = found != rows_.end() ? int(found - rows_.begin()) : std::min(held, recordCount() - 1);
  // Landing on the current row again sends no scroll notice and fires no after-scroll.
  if (target != current_) {
    bof_ = eof_ = false;
    moveTo(target);
  }
  return true;
}

void ClientDataSet::moveTo(int row) {
  current_ = row;
  notify(Notice::Scrolled);
  fire(afterScroll);
}

Field *ClientDataSet::findField(QStringView fieldName) const {
  for (const auto &field : fields_)
    if (field->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return field.get();
  return nullptr;
}

Field &ClientDataSet::fieldByName(QStringView fieldName) const {
  if (Field *field = findField(fieldName)) return *field;
  throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name_, fieldName));
}

fb::Value ClientDataSet::currentValue(int fieldIndex) const {
  // A row being inserted or changed shows its pending values, not the held ones.
  if (editRow_) return editRow_->values[fieldIndex];
  if (current_ >= 0) return rows_[current_].cells.value(fieldIndex);
  return {};
}

void ClientDataSet::setCurrentValue(int fieldIndex, fb::Value value) {
  if (!isEditing()) throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name_));
  editRow_->values[fieldIndex] = std::move(value);
  // The modified flag later decides whether checkBrowseMode posts or cancels.
  modified_ = true;
  notifyFieldChanged(*fields_[fieldIndex]);
}

fb::Value ClientDataSet::shownValue(int row, int fieldIndex) const {
  if (state_ == DataSetState::Insert) {
    if (row == insertAt_) return editRow_->values[fieldIndex];
    // Held rows after the new one sit one lower in rows_ than on screen.
    if (row > insertAt_) --row;
  } else if (state_ == DataSetState::Edit && row == current_) {
    return editRow_->values[fieldIndex];
  }
  return rows_[row].cells.value(fieldIndex);
}

void ClientDataSet::checkBrowseMode() {
  checkActive();
  if (!isEditing()) return;
  // Editors hand over their typed text first; it may set values and the modified flag, which then
  // chooses between post and cancel.
  pushPendingText();
  if (modified_)
    post();
  else
    cancel();
}

void ClientDataSet::insert() { insertRow(NewRowPlace::BeforeCurrent); }

void ClientDataSet::append() { insertRow(NewRowPlace::AfterLast); }

void ClientDataSet::insertRow(NewRowPlace place) {
  if (!leaveRowForMove()) return;
  fire(beforeInsert);
  // The new row gets a fresh id and one default value per field.
  editRow_ = Row{++lastRowId_, QList<fb::Value>(fields_.size())};
  // The place is taken after the implicit post, which may have added a row.
  insertAt_ = place == NewRowPlace::AfterLast ? int(rows_.size()) : std::max(current_, 0);
  modified_ = false;
  bof_ = eof_ = false;
  setState(DataSetState::Insert);
  notify(Notice::DataSetChanged);
  fire(afterInsert);
  fire(afterScroll);
}

void ClientDataSet::edit() {
  checkActive();
  if (isEditing()) return;
  // With no row to change, edit starts an insert instead.
  if (rows_.empty()) {
    insert();
    return;
  }
  fire(beforeEdit);
  // editRow_ is a copy; the held row keeps the values as read until the post.
  editRow_ = unpacked(current_);
  modified_ = false;
  setState(DataSetState::Edit);
}

void ClientDataSet::post() {
  if (!isEditing()) return;
  pushPendingText();
  fire(beforePost);
  if (!isEditing()) return;  // the handler cancelled: nothing to store
  try {
    storeEditedRow();
  } catch (const EDatabaseError &failure) {
    if (onPostError) onPostError(*this, failure);
    // The state stays insert or edit with the values kept, so the caller can correct them and post
    // again.
    throw;
  }
  setState(DataSetState::Browse);
  notify(Notice::DataSetChanged);
  fire(afterPost);
}

void ClientDataSet::storeEditedRow() {
  // Required fields are checked before anything changes, so a failure leaves the rows and the log
  // untouched.
  for (const auto &field : fields_)
    if (field->isRequired() && editRow_->values[field->index()].isNull())
      throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(field->fieldName()));
  if (state_ == DataSetState::Insert) {
    // The new row takes index insertAt_ and pushes the row that was there one down.
    rows_.insert(rows_.begin() + insertAt_, {editRow_->id, PackedRow(editRow_->values)});
    current_ = insertAt_;
    log_.logInsert(*editRow_);
  } else {
    // The update is logged before the held row is overwritten, so the log gets the values as they
    // were before.
    log_.logUpdate(unpacked(current_), *editRow_);
    rows_[current_].cells = PackedRow(editRow_->values);
  }
  editRow_.reset();
  modified_ = false;
}

void ClientDataSet::cancel() {
  if (!isEditing()) return;
  const bool wasInserting = state_ == DataSetState::Insert;
  editRow_.reset();
  modified_ = false;
  setState(DataSetState::Browse);
  notify(Notice::DataSetChanged);
  fire(afterCancel);
  if (wasInserting) fire(afterScroll);
}

void ClientDataSet::deleteRecord() {
  checkActive();
  if (state_ == DataSetState::Insert) {
    // A row being inserted was never held or logged, so dropping it is all a delete has to do.
    cancel();
    return;
  }
  const QString emptyFailure = QStringLiteral("Cannot perform this operation on an empty dataset");
  if (rows_.empty()) throw EDatabaseError(emptyFailure);
  fire(beforeDelete);
  if (current_ < 0) throw EDatabaseError(emptyFailure);  // the handler emptied the dataset
  // The index is logged so that reopenUnsentChanges can put the row back where it was.
  log_.logDelete(unpacked(current_), current_);
  rows_.erase(rows_.begin() + current_);
  // The cursor keeps its index, which now holds the next row, or falls back to the new last row;
  // -1 when the only row went.
  current_ = std::min(current_, recordCount() - 1);
  editRow_.reset();
  modified_ = false;
  bof_ = eof_ = rows_.empty();
  setState(DataSetState::Browse);
  notify(Notice::DataSetChanged);
  fire(afterDelete);
  moveTo(current_);
}

int ClientDataSet::applyUpdates(int maxErrors) {
  checkBrowseMode();
  // A pending edit is posted first so that it is in the log that goes out.
  return provider_.applyUpdates(log_, writeColumns_, maxErrors);
}

void ClientDataSet::cancelUpdates() {
  checkActive();
  cancel();
  // The log is emptied first because refresh refuses to re-read while changes are pending.
  log_.clear();
  refresh();
}

int ClientDataSet::revertRow(const Change &change) {
  if (change.kind == ChangeKind::Delete) {
    // A removed row returns to its logged index, clamped to the rows now held: position 8 with 5
    // rows held puts it at index 5, the end.
    const int index = std::clamp(change.position, 0, recordCount());
    rows_.insert(rows_.begin() + index, HeldRow{change.rowId, PackedRow(change.original)});
    return index;
  }
  const auto held = std::find_if(rows_.begin(), rows_.end(), [&](const HeldRow &r) { return r.id == change.rowId; });
  if (held == rows_.end()) return -1;
  const int index = int(held - rows_.begin());
  // A reverted insert leaves the list; the index returned is the one it had.
  if (change.kind == ChangeKind::Insert)
    rows_.erase(held);
  else
    held->cells = PackedRow(change.original);
  return index;
}

QString ClientDataSet::reopenRefusedChange() {
  checkActive();
  std::vector<Change> refused;
  for (const Change &change : log_.changes())
    if (!change.failure.isEmpty()) refused.push_back(change);
  if (refused.empty()) return {};
  const QString reason = refused.front().failure;
  // Every refused change is taken out of the log and reverted, but only the first is opened again
  // for editing.
  reopen(refused, RemovedRows::ReRead);
  return reason;
}

void ClientDataSet::reopenUnsentChanges() {
  checkActive();
  if (log_.isEmpty()) return;
  reopen(log_.changes(), RemovedRows::PutBack);
}

// The changes are taken by value because forget below erases the log entries that
// reopenUnsentChanges passes in.
void ClientDataSet::reopen(std::vector<Change> changes, RemovedRows removed) {
  QList<quint64> ids;
  for (const Change &change : changes) ids << change.rowId;
  log_.forget(ids);
  const Change &first = changes.front();
  std::optional<int> reopenAt;
  // Put back in reverse: each removed row returns to the place it had when
  // the later removals had not happened yet.
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    // Under ReRead a refused removal is not put back here; only a re-read can bring its row back.
    if (change->kind == ChangeKind::Delete && removed == RemovedRows::ReRead) continue;
    const int index = revertRow(*change);
    // The first change's index places the row opened again and the cursor.
    if (&*change == &first) reopenAt = index;
  }
  // Nothing can be opened for editing when the first change was a removal or its row is not held.
  if (first.kind == ChangeKind::Delete || !reopenAt || *reopenAt < 0) {
    // Re-reading is tried only with an empty log, as refresh refuses otherwise.
    if (removed == RemovedRows::ReRead && log_.isEmpty()) {
      refresh();
    } else if (!rows_.empty()) {
      bof_ = eof_ = false;
      notify(Notice::DataSetChanged);
      moveTo(reopenAt.value_or(std::clamp(current_, 0, recordCount() - 1)));
    }
    return;
  }
  if (first.kind == ChangeKind::Insert) {
    // A reopened insert gets a fresh id, because revertRow dropped its row from the list; the
    // typed values come back as a new row at its former index.
    editRow_ = Row{++lastRowId_, first.current};
    insertAt_ = *reopenAt;
    // The cursor sits on the held row at that index, or on the last one when the new row is at the
    // end.
    current_ = rows_.empty() ? -1 : std::min(*reopenAt, recordCount() - 1);
    setState(DataSetState::Insert);
  } else {
    current_ = *reopenAt;
    // A reopened update keeps its row's id; the held row now has the values as read, so the next
    // post logs the whole difference again.
    editRow_ = Row{first.rowId, first.current};
    setState(DataSetState::Edit);
  }
  // Marked modified so that the next move posts the reopened row instead of cancelling it.
  modified_ = true;
  bof_ = eof_ = false;
  notify(Notice::DataSetChanged);
  notify(Notice::Scrolled);
  fire(afterScroll);
}

bool ClientDataSet::leaveRowForMove() {
  checkBrowseMode();
  // checkBrowseMode can leave the dataset still editing when an after-post handler reopened a
  // refused change.
  return !isEditing();
}

void ClientDataSet::checkActive() const {
  if (!isOpen()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void ClientDataSet::setState(DataSetState state) {
  // Setting the state it already has sends no notice.
  if (state_ == state) return;
  state_ = state;
  notify(Notice::StateChanged);
}

void ClientDataSet::fire(const Event &event) {
  if (event) event(*this);
}

void ClientDataSet::pushPendingText() {
  // Loops over a copy of the list, so sources added or removed while a source writes do not
  // disturb the loop.
  for (DataSource *source : QList(sources_)) source->writePendingText();
}

void ClientDataSet::enableControls() {
  // Only the enable that balances the first disable acts, and only when a notice was held
  // meanwhile; two disables need two enables, and an enable with no disable does nothing.
  if (controlsDisabled_ == 0 || --controlsDisabled_ > 0 || !noticesHeld_) return;
  noticesHeld_ = false;
  // The held notices are not kept by kind, so all three are sent.
  notify(Notice::DataSetChanged);
  notify(Notice::Scrolled);
  notify(Notice::StateChanged);
}

void ClientDataSet::notify(Notice notice) {
  if (controlsDisabled()) {
    // Only the fact that something was held is kept; what it was is not.
    noticesHeld_ = true;
    return;
  }
  for (DataSource *source : QList(sources_)) {
    switch (notice) {
      case Notice::DataSetChanged: emit source->dataSetChanged(); break;
      case Notice::Scrolled: emit source->scrolled(); break;
      case Notice::StateChanged: emit source->stateChanged(); break;
    }
  }
}

void ClientDataSet::notifyFieldChanged(const Field &field) {
  if (controlsDisabled()) {
    noticesHeld_ = true;
    return;
  }
  for (DataSource *source : QList(sources_)) emit source->fieldChanged(field);
}

}  // namespace ds
