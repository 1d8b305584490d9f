/*
 * Checks the content of a generated demo database against the rules the program relies on. These
 * rules cover code sequences, description form, packaging prices, user credentials and access
 * rights, workstations, purchases with their invoices and suppliers, linked tables, tutorial pages
 * and forced writes. One DemoDatabase is built per suite in SetUpTestSuite and shared read-only by
 * every test through the static db pointer. The helpers restate the rules independently:
 * normalForm for descriptions, granted for access strings and eighths for exact decimal
 * arithmetic.
 */
#include "src/credential/credential_encoding.h"
#include "src/help/ajuda_contexto.h"
#include "src/platform/win1252.h"
#include "src/screen/ultima_compra/sql_ultima_compra.h"
#include "tests/program/demo/demo_database.h"
#include "tools/demo/catalogue/suppliers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <QRegularExpression>
#include <QSet>

using fb::Decimal;
using fb::ResultSet;
using fb::Value;

namespace {

// Large enough that packaging kinds and raw materials are used more than once.
constexpr demo::DemoSize kSize{500, 400};

// Only the storage alternative each column is known to hold is read; std::get throws if the value
// holds another type.
QString text(const Value &value) { return value.toString(); }
Decimal decimal(const Value &value) { return std::get<Decimal>(value.storage()); }

// Units of 10^-8, the scale of the register's decimal columns.
__int128 eighths(const Decimal &d) {
  // Raises the scale to 8 by multiplying; for example Decimal{25, 1}, which is 2.5, becomes
  // 250000000. A scale above 8 is returned unchanged.
  __int128 units = d.units;
  for (int s = d.scale; s < 8; ++s) units *= 10;
  return units;
}

// Only ASCII a to z are raised, so accented letters stay as they are: "José" becomes "JOSé", and
// "JOSÉ" is unchanged.
QString capitalsAtoZ(QString s) {
  for (QChar &c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return s;
}

// The description normal form, from its rules: letters A-Z lowered, first
// character raised, the tenth raised after "vitamina", then the accents removed.
QString normalForm(const QString &input) {
  // Lowering covers only A to Z, so an accented capital stays as it is until the mapping below.
  // For example "Ácido" keeps Á through the raise step, since Á is not a to z, and then becomes
  // "acido".
  QString s = input;
  for (QChar &c : s)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  // Raises the character at i only when it exists and is a to z.
  auto raise = [&](qsizetype i) {
    if (i < s.size() && s[i] >= u'a' && s[i] <= u'z') s[i] = QChar(s[i].unicode() - 32);
  };
  raise(0);
  // For example "VITAMINA C" is lowered to "vitamina c", then raised at 0 and 9 to give "Vitamina
  // C".
  if (s.left(8).toLower() == QLatin1String("vitamina")) raise(9);
  // The two strings pair by index, so each accented letter maps to the plain letter at the same
  // position.
  static const QString from = QStringLiteral("ÀÁÂÃÇÉÊÍÑÓÔÕÚÛÜàáâãçéêíñóôõúûü");
  static const QString to = QStringLiteral("aaaaceeinooouuuaaaaceeinooouuu");
  for (QChar &c : s)
    if (const qsizetype at = from.indexOf(c); at >= 0) c = to[at];
  return s;
}

// A right at `position` is granted when it holds the first letter's code plus position + 1, modulo 256.
bool granted(const QString &access, const QString &name, int position) {
  // Positions are 1-based and read from the Windows-1252 bytes. An access string shorter than the
  // position grants nothing. For "ANA" the first byte is 65, so position 2 is granted by byte 68.
  const QByteArray codes = win1252::encode(access);
  if (codes.size() < position) return false;
  const int first = static_cast<unsigned char>(win1252::encode(name).at(0));
  return static_cast<unsigned char>(codes[position - 1]) == (first + position + 1) % 256;
}

class DemoData : public ::testing::Test {
 protected:
  // Built once for the whole suite, since generating the demo is slow; the tests only read from
  // it.
  static void SetUpTestSuite() { db = std::make_unique<DemoDatabase>(kSize); }
  static void TearDownTestSuite() { db.reset(); }
  // Expects a single-row, single-column integer answer such as a count or max.
  static std::int64_t count(const QString &sql) {
    return std::get<std::int64_t>(db->central(sql).rows.at(0).at(0).storage());
  }
  static std::unique_ptr<DemoDatabase> db;
};
std::unique_ptr<DemoDatabase> DemoData::db;

}  // namespace

// The codes must be consecutive from 000001, and packaging items must be mixed in among the other
// groups rather than all at the end.
TEST_F(DemoData, ComponentsShareOneSixDigitCodeSequence) {
  const ResultSet rows = db->central(QStringLiteral("select CODIGO, GRUPO from COMPONEN order by CODIGO"));
  ASSERT_EQ(rows.rows.size(), kSize.components);
  const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
  int packaging = 0;
  QString firstPackaging, lastOther;
  QSet<QString> groups;
  for (int i = 0; i < rows.rows.size(); ++i) {
    const QString code = text(rows.rows[i][0]);
    EXPECT_TRUE(sixDigits.match(code).hasMatch()) << code.toStdString();
    EXPECT_EQ(code.toInt(), i + 1) << "codes run 000001, 000002, ... without gaps";
    const QString group = text(rows.rows[i][1]);
    groups << group;
    if (group == QLatin1String("EMB")) {
      ++packaging;
      if (firstPackaging.isEmpty()) firstPackaging = code;
    } else {
      lastOther = code;
    }
  }
  EXPECT_EQ(packaging, kSize.packaging);
  // Six-digit codes have a fixed width, so comparing them as strings orders them as numbers.
  EXPECT_LT(firstPackaging, lastOther) << "packaging items lie among the other groups";
  EXPECT_TRUE(groups.contains(QStringLiteral("MP")));
  EXPECT_GE(groups.size(), 4);
}

TEST_F(DemoData, DescriptionsAreStoredInNormalFormAndUnique) {
  const ResultSet rows = db->central(QStringLiteral("select COMPONENTE, GRUPO from COMPONEN"));
  QSet<QString> seen;
  bool sawVitamin = false;
  for (const auto &row : rows.rows) {
    const QString description = text(row[0]);
    EXPECT_FALSE(description.isEmpty());
    // A stored description equal to its own normal form can have only its first and, after
    // "Vitamina", tenth characters raised, and none of the accented letters listed in normalForm.
    EXPECT_EQ(normalForm(description), description) << description.toStdString();
    EXPECT_FALSE(seen.contains(description)) << "repeated: " << description.toStdString();
    seen << description;
    sawVitamin |= description.startsWith(QLatin1String("Vitamina "));
  }
  EXPECT_TRUE(sawVitamin);

  // Synonyms and associated items are compared with typed text in the same form.
  for (const auto &row :
       db->central(QStringLiteral("select APELIDO from SINONIMO union all select SUBSTANCIA from ITENSASS")).rows)
    EXPECT_EQ(normalForm(text(row[0])), text(row[0]));
}

TEST_F(DemoData, PackagingPricesStockAndFormsAreConsistent) {
  const ResultSet forms = db->central(QStringLiteral("select FORMAFARMA from FORMAFAR"));
  QSet<QString> knownForms;
  for (const auto &row : forms.rows) knownForms << text(row[0]);
  EXPECT_TRUE(knownForms.contains(QStringLiteral("Cápsula")));

  // Checks every packaging item; the indexes below follow the column order of this select.
  const ResultSet rows = db->central(QStringLiteral(
      "select CODIGO, CUSTOUNITR, MULTIPLICADOR, DIVISORUNID, PRECOR, PRECOUS, ESTOQUECRITICO, ESTOQUEMAXIMO, "
      "GRUPOPRECO, FICHATECNICA, UNID_VENDA, CONTROLADA, DOSAGEMMAX from COMPONEN where GRUPO = 'EMB'"));
  int withVolume = 0;
  for (const auto &row : rows.rows) {
    const std::string code = text(row[0]).toStdString();
    // All four are converted to units of 10^-8, so they can be multiplied exactly in 128 bits.
    const __int128 cost = eighths(decimal(row[1])), multiplier = eighths(decimal(row[2])),
                   divisor = eighths(decimal(row[3])), price = eighths(decimal(row[4]));
    ASSERT_GT(cost, 0) << code;
    ASSERT_GT(divisor, 0) << code;
    // In units of 0.0001 the exact price is cost × multiplier ÷ (divisor × 10^4) (all in 10^-8);
    // the stored price must be its nearest whole number.
    EXPECT_EQ(price % 10000, 0) << code << ": four decimal places at most";
    // Worked example: cost 2.5, multiplier 2 and divisor 1 give numerator 250000000 × 200000000
    // and denominator 100000000 × 10000. The stored price 5 is 500000000, and 500000000 / 10000 ×
    // denominator equals the numerator, so the distance is 0.
    const __int128 numerator = cost * multiplier, denominator = divisor * 10000;
    const __int128 distance = numerator - price / 10000 * denominator;
    // Twice the distance below the denominator means the price is within half a unit of 0.0001 of
    // the exact value, that is, correctly rounded.
    EXPECT_LT(2 * (distance < 0 ? -distance : distance), denominator) << code;
    EXPECT_EQ(decimal(row[5]).units, 0) << code;
    // The critical stock must lie below the maximum stock.
    EXPECT_LT(std::get<double>(row[6].storage()), std::get<double>(row[7].storage())) << code;
    const QString joined = text(row[8]);
    EXPECT_LE(joined.size(), 60) << code;
    if (!joined.isEmpty()) {
      // GRUPOPRECO holds pharmaceutical forms joined by ", ", each of which must exist in
      // FORMAFAR.
      for (const QString &form : joined.split(QStringLiteral(", ")))
        EXPECT_TRUE(knownForms.contains(form)) << code << " " << form.toStdString();
    }
    EXPECT_FALSE(text(row[9]).isEmpty()) << code;
    EXPECT_EQ(text(row[10]), QStringLiteral("un"));
    EXPECT_EQ(text(row[11]), QStringLiteral("Não"));
    withVolume += row[12].isNull() ? 0 : 1;
  }
  // Integer division: with 400 rows, more than 200 must have DOSAGEMMAX.
  EXPECT_GT(withVolume, rows.rows.size() / 2);
}

TEST_F(DemoData, UsersLogInWithTheDocumentedNamesPasswordsAndRights) {
  const struct {
    QString name, password;
    bool program, financial;
  } documented[] = {
      {QStringLiteral("MARIA"), QStringLiteral("1234"), true, true},
      {QStringLiteral("JOAO"), QStringLiteral("joao"), true, false},
      {QStringLiteral("PEDRO"), QStringLiteral("pedro"), false, true},
      {QStringLiteral("CARLOS"), QStringLiteral("carlos"), true, false},
      {QStringLiteral("ANA"), QStringLiteral("ana"), true, true},
      {QStringLiteral("BEATRIZ"), QStringLiteral("bia"), false, false},
      {QStringLiteral("LUCIA"), QStringLiteral("lucia"), true, true},
      {QStringLiteral("JOSÉ"), QStringLiteral("jose"), true, false},
      {QStringLiteral("SANT'ANA"), QStringLiteral("santa"), true, true},
  };
  // Every user row must be one of the listed users, and each must be present.
  ASSERT_EQ(count(QStringLiteral("select count(*) from USUARIOS")), std::ssize(documented));
  QString anaAccess, beatrizAccess;
  for (const auto &user : documented) {
    SCOPED_TRACE(user.name.toStdString());
    EXPECT_LE(user.name.size(), 15);
    EXPECT_LE(user.password.size(), 6);
    // The user name is looked up as the encoding of its A to Z capitals, so "JOSÉ" is encoded
    // unchanged.
    const ResultSet found = db->central(QStringLiteral("select SENHA, ACESSO from USUARIOS where USUARIO = ?"),
                                        {CodificaCredencial(capitalsAtoZ(user.name))});
    ASSERT_EQ(found.rows.size(), 1);
    EXPECT_EQ(text(found.rows[0][0]), CodificaCredencial(capitalsAtoZ(user.password)));
    const QString access = text(found.rows[0][1]);
    // Position 2 is the program right and position 24 the financial right.
    EXPECT_EQ(granted(access, user.name, 2), user.program);
    EXPECT_EQ(granted(access, user.name, 24), user.financial);
    if (user.name == QLatin1String("CARLOS")) {
      // CARLOS is denied the financial right by a short access string, the length branch of
      // granted.
      EXPECT_LT(access.size(), 24);
    }
    if (user.name == QLatin1String("ANA")) anaAccess = access;
    if (user.name == QLatin1String("BEATRIZ")) beatrizAccess = access;
  }
  // ANA and BEATRIZ have opposite rights from identical access strings, because the expected bytes
  // depend on the first letter of the name.
  EXPECT_EQ(anaAccess, beatrizAccess) << "one access string, different first letters";
}

TEST_F(DemoData, EveryUserButLuciaHasAWorkstation) {
  const ResultSet stations = db->central(QStringLiteral("select ESTACAO, DATBASNAM, USUARIO from ESTACOES"));
  QSet<QString> users;
  bool lowerCaseRow = false, threeCharacterCode = false;
  // Station codes must be two or three characters long, and at least one of each kind is required
  // below.
  for (const auto &row : stations.rows) {
    const QString code = text(row[0]), user = text(row[2]);
    EXPECT_TRUE(code.size() == 2 || code.size() == 3) << code.toStdString();
    threeCharacterCode |= code.size() == 3;
    EXPECT_FALSE(text(row[1]).isEmpty()) << code.toStdString();
    // At least one row stores its user name with lowercase letters, so the program must compare
    // names after raising them.
    lowerCaseRow |= user != capitalsAtoZ(user);
    users << capitalsAtoZ(user);
  }
  EXPECT_TRUE(lowerCaseRow);
  EXPECT_TRUE(threeCharacterCode);
  for (const char *name : {"MARIA", "JOAO", "PEDRO", "CARLOS", "ANA", "BEATRIZ", "JOSÉ", "SANT'ANA"})
    EXPECT_TRUE(users.contains(QString::fromUtf8(name))) << name;
  EXPECT_FALSE(users.contains(QStringLiteral("LUCIA")));
}

TEST_F(DemoData, PurchasesJoinInvoicesSuppliersAndPackagingItems) {
  const std::int64_t purchases = count(QStringLiteral("select count(*) from COMPRAS"));
  EXPECT_NE(purchases, 0);
  // One purchase lacks its invoice header and one its supplier's row, on purpose (below).
  EXPECT_EQ(count(QStringLiteral("select count(*) from COMPRAS CP, NFISCAL NF where NF.DATA=CP.DATA AND "
                                 "NF.NOTAFISCAL=CP.NOTAFISCAL AND NF.FORNECEDOR=CP.FORNECEDOR")),
            purchases - 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from COMPRAS CP where exists (select 1 from FORNECED F "
                                 "where F.NOMEFANTASIA = CP.FORNECEDOR)")),
            purchases - 1);
  // Purchases store descriptions in capitals, so the comparison uses upper on the register's side.
  EXPECT_EQ(count(QStringLiteral("select count(*) from COMPRAS CP where exists (select 1 from COMPONEN C "
                                 "where upper(C.COMPONENTE) = CP.COMPONENTE)")),
            purchases);

  // The last-purchases screen's own statement, for the most bought packaging item.
  const QString busiest =
      text(db
               ->central(QStringLiteral(
                   "select first 1 C.COMPONENTE from COMPONEN C join COMPRAS CP on CP.COMPONENTE = upper(C.COMPONENTE) "
                   "where C.GRUPO = 'EMB' group by C.COMPONENTE order by count(*) desc"))
               .rows[0][0]);
  // The description is inserted into the statement text the way the screen builds it, not as a
  // parameter.
  const ResultSet screen = db->central(
      QStringLiteral("Select CP.LABORATORIO \"Loja\", CP.NOTAFISCAL \"Nota Fiscal\", CP.FORNECEDOR \"Fornecedor\", "
                     "(Select First 1 forneced.tel from forneced where upper(forneced.nomefantasia) = "
                     "upper(CP.fornecedor)) Tel, CP.DATA \"Data\" from COMPRAS CP, NFISCAL NF where NF.DATA=CP.DATA "
                     "AND NF.NOTAFISCAL=CP.NOTAFISCAL AND NF.FORNECEDOR=CP.FORNECEDOR AND UPPER(CP.COMPONENTE) = '") +
      capitalsAtoZ(busiest) + QStringLiteral("' order by CP.Data desc"));
  ASSERT_GE(screen.rows.size(), 2) << busiest.toStdString();
  // The newest purchase comes first, and its supplier must have a telephone.
  EXPECT_FALSE(text(screen.rows[0][screen.indexOf(u"Tel")]).isEmpty());

  // The item the register shows first after the login: several purchases listed, the newest with its
  // supplier's telephone, one from the unregistered supplier without, one left out for want of its header.
  const QString first = text(
      db->central(QStringLiteral("select first 1 COMPONENTE from COMPONEN where GRUPO = 'EMB' order by COMPONENTE"))
          .rows[0][0]);
  // sqlUltimaCompra is the panel's own statement for the first packaging item by description.
  const ResultSet panel = db->central(sqlUltimaCompra(first));
  ASSERT_GE(panel.rows.size(), 2) << first.toStdString();
  const int tel = panel.indexOf(u"Tel");
  EXPECT_FALSE(text(panel.rows[0][tel]).isEmpty());
  // The unregistered supplier has no FORNECED row, so its Tel subquery is null.
  EXPECT_TRUE(std::any_of(panel.rows.begin(), panel.rows.end(), [&](const auto &row) {
    return row[tel].isNull() && text(row[panel.indexOf(u"Fornecedor")]) == demo::unregisteredSupplier();
  }));
  const ResultSet bought =
      db->central(QStringLiteral("select count(*) from COMPRAS where COMPONENTE = ?"), {capitalsAtoZ(first)});
  // The panel lists one purchase fewer than COMPRAS holds for the item: the one without its
  // invoice header.
  EXPECT_EQ(std::ssize(panel.rows) + 1, std::get<std::int64_t>(bought.rows.at(0).at(0).storage()));
}

TEST_F(DemoData, AssociatedItemsSynonymsAndQualityTestsPointAtRealRows) {
  EXPECT_GT(count(QStringLiteral("select count(*) from ITENSASS")), 0);
  // Each associated item is found by its whole description, with its unit and code.
  EXPECT_EQ(db
                ->central(QStringLiteral(
                    "select count(*) from ITENSASS I where not exists (select 1 from COMPONEN C where C.CODIGO = "
                    "I.CODIGODOITEMASS and C.COMPONENTE = I.SUBSTANCIA and C.UNID = I.UNIDADE) or not exists (select 1 "
                    "from COMPONEN P where P.CODIGO = I.CODIGOCOMP and P.GRUPO = 'EMB')"))
                .rows[0][0],
            0);
  // One synonym whose component left the register, for the screen's data error.
  EXPECT_EQ(text(db->central(QStringLiteral("select list(APELIDO) from SINONIMO S where not exists (select 1 from "
                                            "COMPONEN C where C.CODIGO = S.CODIGO)"))
                     .rows[0][0]),
            QStringLiteral("Frasco de xarope"));
  // Exactly one synonym is the normal-form "Vitamina C".
  EXPECT_EQ(count(QStringLiteral("select count(*) from SINONIMO where APELIDO = 'Vitamina C'")), 1);
  EXPECT_GT(count(QStringLiteral("select count(*) from ENSAIOS")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ENSAIOS E where not exists (select 1 from "
                                 "ESPECIFICACOES S where S.CODIGOESPEC = E.CODIGOESPEC) or not exists (select 1 "
                                 "from COMPONEN C where C.CODIGO = E.CODIGOCOMP and C.GRUPO = 'EMB')")),
            0);
  // A quality test shared by several items, as removing one link must leave the others.
  EXPECT_GT(count(QStringLiteral("select max(N) from (select count(*) N from ENSAIOS group by CODIGOESPEC)")), 1);
  // The register expects exactly one dollar quotation row.
  EXPECT_EQ(count(QStringLiteral("select count(*) from COTDOLAR")), 1);
  EXPECT_GT(count(QStringLiteral("select count(*) from FABRIC")), 0);
}

TEST_F(DemoData, TutorialHasPagesForTheHelpSubjectsWithTheirAccents) {
  // Collects every subject and the length of the longest page text.
  const ResultSet pages = db->tutorial(QStringLiteral("select ASSUNTO, PAGINA, TEXTO from TUTORIAL"));
  QSet<QString> subjects;
  qsizetype longest = 0;
  for (const auto &row : pages.rows) {
    subjects << text(row[0]);
    longest = std::max(longest, text(row[2]).size());
  }
  // Every subject a control of the register sets reads something.
  const QStringList helped = AjudaContexto::assuntos() +
                             QStringList{"IDENTIFICAÇÃO DO USUÁRIO", "ITENS ASSOCIADOS - Preenchimento dos campos"};
  // Each help subject must have at least one tutorial page, matched exactly, accents included.
  for (const QString &subject : helped) EXPECT_TRUE(subjects.contains(subject)) << subject.toStdString();
  // The longest page must lie between 901 and 1000 characters, so the limit is tested near its
  // edge.
  EXPECT_LE(longest, 1000);
  EXPECT_GT(longest, 900) << "one page close to the limit";
}

TEST_F(DemoData, BothDatabasesWriteThroughToTheDiskWhenFinished) {
  // The monitoring table reports forced writes as 1 when they are on, and each database is checked
  // through its own connection.
  const QString sql = QStringLiteral("select mon$forced_writes from mon$database");
  for (const ResultSet &answer : {db->central(sql), db->tutorial(sql)})
    EXPECT_EQ(std::get<std::int64_t>(answer.rows.at(0).at(0).storage()), 1);
}
