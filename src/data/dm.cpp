/*
 * Builds the main data module. It points the tutorial connection at TUTORIAL.BD in the suite
 * folder, gives the datasets their select texts and field definitions from the column catalogue,
 * and attaches the rule methods to their events. The central connection is opened only later, by
 * DataModuleCreate with the server address.
 */
#include "src/data/dm.h"

#include "src/data/colunas.h"
#include "src/data/conexao_central.h"
#include "src/platform/folders.h"

const QString &textoSelectComponentes() {
  // Built once, on the first call, and shared by every caller afterwards.
  static const QString texto =
      colunas::componentes().select(QStringLiteral(" where GRUPO = 'EMB' order by COMPONENTE"));
  return texto;
}

TDM::TDM(QObject *parent) : QObject(parent) {
  setObjectName(QStringLiteral("DM"));
  SQLConnection1.parameters().database = veldorinFolder() + QStringLiteral("TUTORIAL.BD");

  // Only four datasets get a select text here; the others get field definitions alone.
  Componentes.command.setText(textoSelectComponentes());
  ItensAss.command.setText(colunas::itensAss().select());
  FormaFar.command.setText(colunas::formaFar().select(QStringLiteral(" order by FORMAFARMA")));
  Usuarios.command.setText(colunas::usuarios().select(QStringLiteral(" order by USUARIO")));

  Componentes.setFieldDefs(colunas::componentes().campos);
  CompNome.setFieldDefs(colunas::compNome().campos);
  ItensAss.setFieldDefs(colunas::itensAss().campos);
  FormaFar.setFieldDefs(colunas::formaFar().campos);
  Ensaios.setFieldDefs(colunas::ensaios().campos);
  Usuarios.setFieldDefs(colunas::usuarios().campos);
  Estacoes.setFieldDefs(colunas::estacoes().campos);
  Tutorial.setFieldDefs(colunas::tutorial().campos);

  // Runs last, once the commands and fields are set up.
  ligaEventos();
}

void TDM::DataModuleCreate(const QString &ipServidor) { abreConexaoCentral(sqlcon1, ipServidor); }
