/*
 * Wires the dataset events to TDM's rule methods: eleven events of Componentes, three of ItensAss
 * and two of Tutorial. Each lambda captures this, ignores the dataset it is handed and calls the
 * matching member, so the rules always act on this module's own datasets.
 */
#include "src/data/dm.h"

void TDM::ligaEventos() {
  Componentes.beforeInsert = [this](ds::ClientDataSet &) { ComponentesBeforeInsert(); };
  Componentes.afterInsert = [this](ds::ClientDataSet &) { ComponentesAfterInsert(); };
  Componentes.beforeEdit = [this](ds::ClientDataSet &) { ComponentesBeforeEdit(); };
  Componentes.beforePost = [this](ds::ClientDataSet &) { ComponentesBeforePost(); };
  // The only handler that passes its argument on: the database error goes to ComponentesPostError.
  Componentes.onPostError = [this](ds::ClientDataSet &, const EDatabaseError &failure) {
    ComponentesPostError(failure);
  };
  Componentes.afterPost = [this](ds::ClientDataSet &) { ComponentesAfterPost(); };
  Componentes.afterCancel = [this](ds::ClientDataSet &) { ComponentesAfterCancel(); };
  Componentes.beforeDelete = [this](ds::ClientDataSet &) { ComponentesBeforeDelete(); };
  Componentes.afterDelete = [this](ds::ClientDataSet &) { ComponentesAfterDelete(); };
  // Fires on every cursor move, reloading the associated items of the new current item.
  Componentes.afterScroll = [this](ds::ClientDataSet &) { ComponentesAfterScroll(); };
  Componentes.beforeClose = [this](ds::ClientDataSet &) { ComponentesBeforeClose(); };

  ItensAss.afterInsert = [this](ds::ClientDataSet &) { ItensAssAfterInsert(); };
  ItensAss.afterPost = [this](ds::ClientDataSet &) { ItensAssAfterPost(); };
  ItensAss.afterDelete = [this](ds::ClientDataSet &) { ItensAssAfterDelete(); };

  Tutorial.afterPost = [this](ds::ClientDataSet &) { TutorialAfterPost(); };
  Tutorial.afterDelete = [this](ds::ClientDataSet &) { TutorialAfterDelete(); };
}
