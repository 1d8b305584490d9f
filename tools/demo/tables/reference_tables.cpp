/*
 * Fills three reference tables in the given transaction: one FORMAFAR row per pharmaceutical form,
 * one FABRIC row per manufacturer with a fixed note that depends on makesPackaging, and a single
 * COTDOLAR rate.
 */
#include "tools/demo/tables/reference_tables.h"

#include "src/firebird/transaction.h"
#include "tools/demo/catalogue/manufacturers.h"
#include "tools/demo/catalogue/pharmaceutical_forms.h"
#include "tools/demo/writing/prepared_insert.h"

#include <QDateTime>

namespace demo {
namespace {

void writeForms(fb::Transaction &transaction) {
  PreparedInsert rows(transaction, QStringLiteral("FORMAFAR"), {QStringLiteral("FORMAFARMA")});
  for (const QString &form : pharmaceuticalForms()) rows.add({form});
}

void writeManufacturers(fb::Transaction &transaction) {
  PreparedInsert rows(transaction, QStringLiteral("FABRIC"),
                      {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("RAZAOSOCIAL"),
                       QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("TEL"), QStringLiteral("CONTATO"),
                       QStringLiteral("OBS"), QStringLiteral("DATACADASTRO")});
  // Registration dates move forward 97 days per manufacturer code from this base. For example,
  // code 2 is stored 194 days after it, at 09:30.
  const QDateTime registered(QDate(2019, 3, 4), QTime(9, 30));
  for (const Manufacturer &m : manufacturers())
    rows.add({m.code, m.name, m.companyName, m.city, m.state, m.phone, m.contact,
              m.makesPackaging ? QStringLiteral("Fabricante de embalagens primárias")
                               : QStringLiteral("Fabricante de insumos farmacêuticos"),
              registered.addDays(m.code * 97)});
}

void writeDollarRate(fb::Transaction &transaction) {
  // Decimal{537, 2} is 537 hundredths, a rate of 5.37.
  transaction.execute(QStringLiteral("insert into COTDOLAR (COTDOLAR) values (?)"), {fb::Decimal{537, 2}});
}

}  // namespace

void writeReferenceTables(fb::Transaction &transaction) {
  writeForms(transaction);
  writeManufacturers(transaction);
  writeDollarRate(transaction);
}

}  // namespace demo
