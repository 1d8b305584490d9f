/*
 * Builds a whole chain from its names. The ChainHead base is constructed first, so the command and
 * provider exist before the ClientDataSet base that reads through dataProvider, and the data
 * source last.
 */
#include "src/dataset/dataset_chain.h"

namespace ds {

ChainHead::ChainHead(QString commandName, QString providerName, fb::Connection &connection, UpdateMode mode)
    : command(std::move(commandName), connection), dataProvider(std::move(providerName), command, mode) {}

DatasetChain::DatasetChain(const Names &names, fb::Connection &connection, UpdateMode mode)
    : ChainHead(QLatin1String(names.command), QLatin1String(names.provider), connection, mode),
      ClientDataSet(QLatin1String(names.dataSet), dataProvider),
      source(this) {
  if (names.source) source.setObjectName(QLatin1String(names.source));
}

}  // namespace ds
