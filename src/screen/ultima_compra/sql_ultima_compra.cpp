#include "src/screen/ultima_compra/sql_ultima_compra.h"

#include "src/data/texto_sql.h"
#include "src/platform/win1252.h"

namespace {

// The capitals of the server's UPPER, which turns accented Windows-1252 letters
// too: a description written with the letters a to z alone in capitals would
// never equal the purchases of an item whose description holds "è" or "ö".
QString maiusculasDoServidor(QString texto) {
  for (QChar &c : texto)
    if (const QChar maiuscula = c.toUpper(); win1252::canEncode(maiuscula)) c = maiuscula;
  return texto;
}

}  // namespace

QString sqlUltimaCompra(const QString &descricao) {
  return QStringLiteral(
             "Select CP.LABORATORIO \"Loja\", CP.NOTAFISCAL \"Nota Fiscal\", CP.FORNECEDOR \"Fornecedor\", (Select "
             "First 1 forneced.tel from forneced where upper(forneced.nomefantasia) = upper(CP.fornecedor)) Tel, "
             "CP.DATA \"Data\", CP.QUANTIDADE \"Qde\", CP.UNIDADE \"Unid\", cast(cast(CP.PRECOUNITR as "
             "numeric(15,2)) as Varchar(15)) \"Preco Unit\", cast(cast(CP.SALDO as numeric(15,2)) as Varchar(15)) "
             "\"Total\" from COMPRAS CP, NFISCAL NF where NF.DATA=CP.DATA AND NF.NOTAFISCAL=CP.NOTAFISCAL AND "
             "NF.FORNECEDOR=CP.FORNECEDOR AND UPPER(CP.COMPONENTE) = ") +
         literalSql(maiusculasDoServidor(descricao)) + QStringLiteral(" order by CP.Data desc");
}
