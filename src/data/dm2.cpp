/*
 * Builds the second data module: it sorts manufacturers by name, reads the dollar rates, and opens
 * its own central connection in DataModuleCreate.
 */
#include "src/data/dm2.h"

#include "src/data/colunas.h"
#include "src/data/conexao_central.h"

TDM2::TDM2(QObject *parent) : QObject(parent) {
  setObjectName(QStringLiteral("DM2"));
  Fabric.command.setText(colunas::fabric().select(QStringLiteral(" order by NOME")));
  CotDolar.command.setText(colunas::cotDolar().select());
  Fabric.setFieldDefs(colunas::fabric().campos);
  CotDolar.setFieldDefs(colunas::cotDolar().campos);
}

void TDM2::DataModuleCreate(const QString &ipServidor) { abreConexaoCentral(SQLConnection1, ipServidor); }
