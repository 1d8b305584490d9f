#pragma once

#include "src/dataset/field_def.h"

#include <QList>
#include <QString>

// One dataset's columns, declared once: the field definitions that its client
// dataset takes and the column list of its SELECT text, in the same order.
struct ColunasDataset {
  QString tabela;  // where the columns are read from
  QList<ds::FieldDef> campos;

  // "CODIGO, COMPONENTE, ..."
  QString listaColunas() const;
  // "select <columns> from <table>", then `resto` as it is.
  QString select(const QString &resto = {}) const;
};
