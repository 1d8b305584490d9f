/*
 * Keeps a control bound to one named field. bind connects the source's dataset, scroll and field
 * signals to dataChanged and registers the editor's pending text writer with the source, and
 * unbind undoes both. setDataSource runs unbind, then bind, then tells the control.
 */
#include "src/data_aware/field_data_link.h"

#include "src/dataset/client_dataset.h"

FieldDataLink::FieldDataLink(QObject *parent) : QObject(parent) {}

void FieldDataLink::setDataSource(ds::DataSource *source) {
  // Setting the same source again neither rebinds nor signals.
  if (source_ == source) return;
  unbind();
  bind(source);
  emit dataChanged();
}

void FieldDataLink::setDataField(const QString &fieldName) {
  fieldName_ = fieldName;
  emit dataChanged();
}

ds::Field *FieldDataLink::field() const {
  const ds::ClientDataSet *data = dataSet();
  // An empty field name, or a name the dataset lacks, gives null.
  return data && !fieldName_.isEmpty() ? data->findField(fieldName_) : nullptr;
}

void FieldDataLink::setPendingTextWriter(const QObject *editor, std::function<void()> write) {
  editor_ = editor;
  write_ = std::move(write);
  // An already bound source gets the writer at once; later sources get it in bind.
  if (source_) source_->addPendingTextWriter(editor_, write_);
}

void FieldDataLink::bind(ds::DataSource *source) {
  source_ = source;
  if (!source_) return;
  connect(source_, &ds::DataSource::dataSetChanged, this, &FieldDataLink::dataChanged);
  connect(source_, &ds::DataSource::scrolled, this, &FieldDataLink::dataChanged);
  connect(source_, &ds::DataSource::fieldChanged, this, [this](const ds::Field &changed) {
    // Changes to other fields are ignored; names compare without regard to case.
    if (changed.fieldName().compare(fieldName_, Qt::CaseInsensitive) == 0) emit dataChanged();
  });
  if (write_) source_->addPendingTextWriter(editor_, write_);
}

void FieldDataLink::unbind() {
  if (!source_) return;
  disconnect(source_, nullptr, this, nullptr);
  if (write_) source_->removePendingTextWriter(editor_);
  source_ = nullptr;
}
