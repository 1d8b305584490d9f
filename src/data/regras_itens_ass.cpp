/*
 * Gives a new associated item the current packaging item's code, a default application and unit.
 * Each post or delete is sent and re-read at once.
 */
#include "src/data/dm.h"
#include "src/data/gravacao.h"

void TDM::ItensAssAfterInsert() {
  ItensAss.fieldByName(u"CODIGOCOMP").setAsString(Componentes.fieldByName(u"CODIGO").asString());
  ItensAss.fieldByName(u"APLICARSOBRE").setAsString(QStringLiteral("Componente"));
  ItensAss.fieldByName(u"UNIDADE").setAsString(QStringLiteral("un"));
}

void TDM::ItensAssAfterPost() { gravaAlteracoes(ItensAss, -1); }

void TDM::ItensAssAfterDelete() { gravaAlteracoes(ItensAss, -1); }
