#pragma once

#include "src/dataset/dataset_chain.h"
#include "src/firebird/connection.h"

#include <QObject>

// The second data module: its own central connection, with the manufacturers
// and dollar-rate datasets (which no operation opens).
class TDM2 : public QObject {
  Q_OBJECT
 public:
  explicit TDM2(QObject *parent = nullptr);

  void DataModuleCreate(const QString &ipServidor);

  fb::Connection SQLConnection1;

  ds::DatasetChain Fabric{{"SQLDS_Fabric", "DSP_Fabric", "Fabric", "DS_Fabric"}, SQLConnection1};

  ds::DatasetChain CotDolar{
      {"SQLDS_CotDolar", "DSP_CotDolar", "CotDolar", "DS_CotDolar"}, SQLConnection1, ds::UpdateMode::ByAllColumns};
};
