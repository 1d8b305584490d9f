/*
 * Joins screen-side objects to a ClientDataSet. Each source enrolls itself in its dataset's
 * sources_ list and moves to the new dataset's list on setDataSet. It also keeps one pending-text
 * writer per editor object, which is dropped when that editor is destroyed.
 */
#include "src/dataset/data_source.h"

#include "src/dataset/client_dataset.h"

namespace ds {

DataSource::DataSource(ClientDataSet *dataSet, QObject *parent) : QObject(parent) { setDataSet(dataSet); }

DataSource::~DataSource() {
  if (dataSet_) dataSet_->sources_.removeOne(this);
}

void DataSource::setDataSet(ClientDataSet *dataSet) {
  if (dataSet_ == dataSet) return;
  if (dataSet_) dataSet_->sources_.removeOne(this);
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->sources_ << this;
  emit dataSetChanged();
}

void DataSource::addPendingTextWriter(const QObject *editor, std::function<void()> write) {
  // The destroyed hook is connected only when an editor is first registered, so registering it
  // again replaces its writer without adding a second connection.
  if (!writers_.contains(editor))
    connect(editor, &QObject::destroyed, this, [this, editor] { writers_.remove(editor); });
  writers_.insert(editor, std::move(write));
}

void DataSource::removePendingTextWriter(const QObject *editor) {
  writers_.remove(editor);
  disconnect(editor, &QObject::destroyed, this, nullptr);
}

void DataSource::writePendingText() {
  // The writers run from a list taken before the loop, so a writer that adds or removes writers
  // does not change what this pass calls.
  for (const auto &write : QList(writers_.values())) write();
}

}  // namespace ds
