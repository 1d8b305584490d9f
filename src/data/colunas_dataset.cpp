/*
 * Builds a dataset's SELECT text from its field names, in declaration order, so query columns
 * match the field definitions.
 */
#include "src/data/colunas_dataset.h"

#include <QStringList>

QString ColunasDataset::listaColunas() const {
  QStringList nomes;
  for (const ds::FieldDef &campo : campos) nomes << campo.name;
  return nomes.join(QStringLiteral(", "));
}

QString ColunasDataset::select(const QString &resto) const {
  return QStringLiteral("select ") + listaColunas() + QStringLiteral(" from ") + tabela + resto;
}
