#pragma once

#include "src/dataset/data_source.h"

#include <functional>
#include <QObject>
#include <QPointer>

namespace ds {
class ClientDataSet;
class Field;
}  // namespace ds

// Binds a control to one field of a data source: finds the field and tells the
// control when the row it shows, or that field, changed.
class FieldDataLink : public QObject {
  Q_OBJECT

 public:
  explicit FieldDataLink(QObject *parent = nullptr);

  ds::DataSource *dataSource() const { return source_; }
  void setDataSource(ds::DataSource *source);
  const QString &dataField() const { return fieldName_; }
  void setDataField(const QString &fieldName);

  ds::ClientDataSet *dataSet() const { return source_ ? source_->dataSet() : nullptr; }
  // Found anew on every call: fields made from an answer live only while it is open.
  ds::Field *field() const;

  // An editor's hand-over of its text before every post, kept across changes of the data source.
  void setPendingTextWriter(const QObject *editor, std::function<void()> write);

 signals:
  void dataChanged();

 private:
  void bind(ds::DataSource *source);
  void unbind();

  QPointer<ds::DataSource> source_;
  QString fieldName_;
  const QObject *editor_ = nullptr;
  std::function<void()> write_;
};
