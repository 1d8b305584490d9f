#pragma once

#include <QString>

// The purchases of the item with the given description, whatever the case of
// their letters: those with their invoice header, newest first, with the
// supplier's telephone.
QString sqlUltimaCompra(const QString &descricao);
