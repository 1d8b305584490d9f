#pragma once

#include <QLabel>

class FieldDataLink;

namespace ds {
class DataSource;
}

// A label that shows a field of its data source's current row.
class TDBText : public QLabel {
  Q_OBJECT

 public:
  explicit TDBText(QWidget *parent = nullptr);

  ds::DataSource *dataSource() const;
  void setDataSource(ds::DataSource *source);
  const QString &dataField() const;
  void setDataField(const QString &fieldName);

 private:
  void showField();

  FieldDataLink *link_;
};
