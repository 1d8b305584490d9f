#pragma once

#include "src/dataset/client_dataset.h"
#include "src/dataset/command.h"
#include "src/dataset/data_source.h"
#include "src/dataset/provider.h"

namespace ds {

// The reading end of a chain, built before the client dataset that it feeds.
struct ChainHead {
  ChainHead(QString commandName, QString providerName, fb::Connection &connection, UpdateMode mode);

  Command command;
  Provider dataProvider;  // also reached as the dataset's provider()
};

// One dataset as the data modules declare it: command → provider → client
// dataset → data source, each part under its own name. The chain is the
// client dataset itself, so code works on it as on any dataset.
class DatasetChain : public ChainHead, public ClientDataSet {
 public:
  struct Names {
    const char *command;
    const char *provider;
    const char *dataSet;
    const char *source;  // none: no screen control binds to the dataset
  };

  DatasetChain(const Names &names, fb::Connection &connection, UpdateMode mode = UpdateMode::ByKey);

  DataSource source;
};

}  // namespace ds
