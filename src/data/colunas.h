#pragma once

#include "src/data/colunas_dataset.h"

// The columns of each dataset of the data modules, with the tables they are read from.
namespace colunas {

// The packaging item's columns that the packaging panel binds its editors to.
namespace componen {
inline constexpr char16_t CODIGO[] = u"CODIGO";
inline constexpr char16_t COMPONENTE[] = u"COMPONENTE";
inline constexpr char16_t EXCIPIENTE4[] = u"EXCIPIENTE4";
inline constexpr char16_t FICHATECNICA[] = u"FICHATECNICA";
inline constexpr char16_t CUSTOUNITR[] = u"CUSTOUNITR";
inline constexpr char16_t MULTIPLICADOR[] = u"MULTIPLICADOR";
inline constexpr char16_t PRECOR[] = u"PRECOR";
inline constexpr char16_t UNID[] = u"UNID";
inline constexpr char16_t DIVISORUNID[] = u"DIVISORUNID";
inline constexpr char16_t ESTOQUECRITICO[] = u"ESTOQUECRITICO";
inline constexpr char16_t ESTOQUEMAXIMO[] = u"ESTOQUEMAXIMO";
inline constexpr char16_t CUSTOFIXO[] = u"CUSTOFIXO";
inline constexpr char16_t GRUPOPRECO[] = u"GRUPOPRECO";
inline constexpr char16_t DOSAGEMMAX[] = u"DOSAGEMMAX";
}  // namespace componen

const ColunasDataset &componentes();
const ColunasDataset &compNome();
const ColunasDataset &itensAss();
const ColunasDataset &formaFar();
const ColunasDataset &ensaios();
const ColunasDataset &usuarios();
const ColunasDataset &estacoes();
const ColunasDataset &tutorial();
const ColunasDataset &fabric();
const ColunasDataset &cotDolar();

}  // namespace colunas
