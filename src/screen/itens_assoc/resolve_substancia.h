#pragma once

#include <QString>

namespace ds {
class Query;
}

// What a typed associated item stands for in the component register.
struct SubstanciaResolvida {
  QString descricao;        // the description looked up: the name, or what its synonym points at
  bool encontrada = false;  // a component of any group has exactly that description
  QString codigo;
  QString unidade;
};

// The typed description in the normal form of descriptions, cut to the 40
// characters of an associated item.
QString nomeDoItem(const QString &digitada);

// Looks the name up as a synonym, then the description it resolves to in the
// whole register, on the query `SQLQuery1`. A synonym whose code the register
// lacks is told, and its code is then looked up as a description.
SubstanciaResolvida resolveSubstancia(ds::Query &SQLQuery1, const QString &digitada);
