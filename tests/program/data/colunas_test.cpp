/*
 * Checks the datasets of the data modules against real databases: a fresh central database, plus a
 * tutorial database built in a temporary folder. colunasDoBanco reads a table's declared columns
 * from the Firebird system tables. incompatibilidade compares one dataset field with its column,
 * and the first test runs every listed dataset through both. The second test pins the exact select
 * text of each dataset command.
 */
#include "src/data/colunas.h"

#include "src/data/dm.h"
#include "src/data/dm2.h"
#include "src/data/schema/schema.h"
#include "src/firebird/transaction.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QTemporaryDir>

namespace {

// A column as the database declares it (RDB$FIELDS).
struct ColunaDoBanco {
  // This is the column's RDB$FIELD_TYPE code, compared against the enum in incompatibilidade.
  int tipo = 0;
  // Firebird stores the scale as zero or negative, so numeric(15,2) has scale -2.
  int escala = 0;
  int precisao = 0;
  int comprimento = 0;  // characters of a text column
};

// Maps each column name of `tabela` to its declaration. Names are trimmed because the system
// tables pad them, and coalesce turns a null scale, precision or length into 0. An unknown table
// gives an empty map, which the test reports as a missing table.
QHash<QString, ColunaDoBanco> colunasDoBanco(fb::Connection &conexao, const QString &tabela) {
  fb::Transaction leitura(conexao);
  const fb::ResultSet linhas = leitura.select(
      QStringLiteral("select trim(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, coalesce(f.RDB$FIELD_SCALE, 0), "
                     "coalesce(f.RDB$FIELD_PRECISION, 0), coalesce(f.RDB$CHARACTER_LENGTH, 0) "
                     "from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                     "where r.RDB$RELATION_NAME = '") +
      tabela + u'\'');
  QHash<QString, ColunaDoBanco> colunas;
  // All four numbers come back through text and toInt, so each is read the same way whatever its
  // column type.
  for (const QList<fb::Value> &linha : linhas.rows)
    colunas.insert(linha[0].toString(), {linha[1].toString().toInt(), linha[2].toString().toInt(),
                                         linha[3].toString().toInt(), linha[4].toString().toInt()});
  return colunas;
}

// Whether the column holds what the field takes; empty when it does.
QString incompatibilidade(const ds::FieldDef &campo, const ColunaDoBanco &coluna) {
  // These are the RDB$FIELD_TYPE values for the column types the datasets use.
  enum {
    Smallint = 7,
    Integer = 8,
    Float = 10,
    Char = 14,
    Timestamp = 35,
    Double = 27,
    Varchar = 37,
    Bigint = 16,
    Blob = 261
  };
  const auto tipoEm = [&](std::initializer_list<int> tipos) {
    return std::find(tipos.begin(), tipos.end(), coluna.tipo) != tipos.end();
  };
  switch (campo.type) {
    case fb::ColumnType::Text:
      if (!tipoEm({Char, Varchar})) return QStringLiteral("not a text column");
      // A narrower field would cut what other programs stored.
      if (campo.size < coluna.comprimento) return QStringLiteral("column holds %1 characters").arg(coluna.comprimento);
      return {};
    case fb::ColumnType::Decimal:
      // A decimal must sit on an integer storage type with the same precision and the scale
      // sign-flipped, so a numeric(15,2) field needs precision 15 and scale -2.
      if (!tipoEm({Smallint, Integer, Bigint}) || -coluna.escala != campo.scale || coluna.precisao != campo.precision)
        return QStringLiteral("not numeric(%1,%2)").arg(campo.precision).arg(campo.scale);
      return {};
    case fb::ColumnType::Double: return tipoEm({Float, Double}) ? QString() : QStringLiteral("not a floating column");
    case fb::ColumnType::Integer:
      // A nonzero scale marks a numeric column stored on an integer type, which does not count as
      // a plain integer column.
      return tipoEm({Smallint, Integer}) && coluna.escala == 0 ? QString() : QStringLiteral("not an integer column");
    case fb::ColumnType::Timestamp: return tipoEm({Timestamp}) ? QString() : QStringLiteral("not a timestamp column");
    case fb::ColumnType::Blob: return tipoEm({Blob}) ? QString() : QStringLiteral("not a blob column");
    default: return QStringLiteral("a type no dataset declares");
  }
}

}  // namespace

TEST(Colunas, EveryDatasetColumnExistsInItsTableWithACompatibleType) {
  TempCentralDatabase central;
  QTemporaryDir pasta;
  fb::Connection tutorial;
  tutorial.parameters().database = pasta.filePath(QStringLiteral("TUTORIAL.BD"));
  // The Tutorial dataset reads this database, built here from the schema; every other dataset
  // reads the central one.
  schema::createTutorialDatabase(tutorial);

  const struct {
    const char *dataset;
    const ColunasDataset &colunas;
    fb::Connection &banco;
    const char *tabelaJunta = nullptr;  // a second table the dataset's join reads
  } datasets[] = {
      {"Componentes", colunas::componentes(), central.connection()},
      {"CompNome", colunas::compNome(), central.connection()},
      {"ItensAss", colunas::itensAss(), central.connection()},
      {"FormaFar", colunas::formaFar(), central.connection()},
      {"Ensaios", colunas::ensaios(), central.connection(), "ESPECIFICACOES"},
      {"Usuarios", colunas::usuarios(), central.connection()},
      {"Estacoes", colunas::estacoes(), central.connection()},
      {"Tutorial", colunas::tutorial(), tutorial},
      {"Fabric", colunas::fabric(), central.connection()},
      {"CotDolar", colunas::cotDolar(), central.connection()},
  };
  for (const auto &d : datasets) {
    SCOPED_TRACE(d.dataset);
    QHash<QString, ColunaDoBanco> banco = colunasDoBanco(d.banco, d.colunas.tabela);
    ASSERT_FALSE(banco.isEmpty()) << "no table " << d.colunas.tabela.toStdString();
    // The join table's columns go into the same map. A name found in both tables keeps the join
    // table's declaration.
    if (d.tabelaJunta) banco.insert(colunasDoBanco(d.banco, QLatin1String(d.tabelaJunta)));
    for (const ds::FieldDef &campo : d.colunas.campos) {
      const auto coluna = banco.constFind(campo.name);
      // A missing column is reported and the loop goes on, so one run lists every bad field of
      // every dataset.
      if (coluna == banco.constEnd())
        ADD_FAILURE() << campo.name.toStdString() << ": no such column";
      else
        EXPECT_EQ(incompatibilidade(campo, *coluna).toStdString(), "") << campo.name.toStdString();
    }
  }
  // Detaches before the temporary folder holding TUTORIAL.BD is removed.
  tutorial.close();
}

TEST(Colunas, DataModulesReadTheirDatasetsWithTheirOwnSelectTexts) {
  TDM dm;
  TDM2 dm2;
  const struct {
    const ds::Command &comando;
    QString texto;
  } casos[] = {
      {dm.Componentes.command,
       QStringLiteral(
           "select CODIGO, COMPONENTE, GRUPO, FAMILIA, UNID, CONTROLADA, CUSTOUNITUS, CUSTOUNITR, MULTIPLICADOR, "
           "DIVISORUNID, PRECOUS, PRECOR, QDEESTOQUE, ESTOQUECRITICO, ESTOQUEMAXIMO, TRIBUTACAO, ICMS, FABRICANTE, "
           "FORNECEDOR, LOTE, FATORCORRECAO, DENSIDADE, USAEXCIPIENTE, DOSAGEMMIN, DOSAGEMMAX, DOSEMINPERC, "
           "DOSEMAXPERC, FICHATECNICA, EXCIPIENTE, VALIDADE, DCB, LISTA, USOCONTINUO, VALIDADEPRODMANIP, "
           "FATORDILUICAO, CORCAPSULA, COMISSAO, MEQ, GRUPOF, TEMPOMANIP, BC, UNID_VENDA, CUSTOFIXO, USAR_FORMPRECO, "
           "GRUPOS, TIPORECEITA, REGMSMEDICAM, EXCIPIENTE2, EXCIPIENTE3, EXCIPIENTE4, EXCIPIENTE5, CLASSE, DESCONTO, "
           "CONDARMAZENA, ALIQIPI, ALIQISS, BASEICMS, SUBSTRIB, LUCROST, ICMSECF, CST, NOMECIENTIFICO, GRUPOPRECO "
           "from COMPONEN where GRUPO = 'EMB' order by COMPONENTE")},
      {dm.ItensAss.command, QStringLiteral("select SUBSTANCIA, CODIGOCOMP, QUANTIDADE, UNIDADE, APLICARSOBRE, "
                                           "CODIGODOITEMASS from ITENSASS")},
      {dm.FormaFar.command, QStringLiteral("select FORMAFARMA from FORMAFAR order by FORMAFARMA")},
      {dm.Usuarios.command, QStringLiteral("select USUARIO, CODIGO, SENHA, ACESSO, ARQUIVO, LOGADO, ESTACAO, "
                                           "CONSIST_INICIAL, DEFVIDEOZUB from USUARIOS order by USUARIO")},
      {dm2.Fabric.command,
       QStringLiteral("select CODIGO, NOME, RAZAOSOCIAL, CNPJ, INSCRICAO, ENDERECO, BAIRRO, CIDADE, UF, CEP, TEL, FAX, "
                      "EMAIL, SITE, CONTATO, OBS, DATACADASTRO from FABRIC order by NOME")},
      {dm2.CotDolar.command, QStringLiteral("select COTDOLAR from COTDOLAR")},
  };
  // The texts must match character for character, including column order, filter and ordering, so
  // any change to a select shows up here.
  for (const auto &c : casos) EXPECT_EQ(c.comando.text(), c.texto) << c.comando.name().toStdString();
}
