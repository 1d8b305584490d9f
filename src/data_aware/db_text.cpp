/*
 * Shows one field of the data source's current row in a label. The FieldDataLink signals
 * dataChanged when the row, the dataset or that field changes, and showField puts the field's
 * text, or an empty text when no field is found, into the label.
 */
#include "src/data_aware/db_text.h"

#include "src/data_aware/field_data_link.h"
#include "src/dataset/field.h"

TDBText::TDBText(QWidget *parent) : QLabel(parent), link_(new FieldDataLink(this)) {
  connect(link_, &FieldDataLink::dataChanged, this, &TDBText::showField);
}

ds::DataSource *TDBText::dataSource() const { return link_->dataSource(); }
void TDBText::setDataSource(ds::DataSource *source) { link_->setDataSource(source); }
const QString &TDBText::dataField() const { return link_->dataField(); }
void TDBText::setDataField(const QString &fieldName) { link_->setDataField(fieldName); }

void TDBText::showField() {
  const ds::Field *shown = link_->field();
  setText(shown ? shown->asString() : QString());
}
