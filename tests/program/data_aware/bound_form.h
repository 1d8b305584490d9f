/*
 * Test fixture that fills a fresh central database with three COMPONEN rows and builds the
 * Command, Provider and ClientDataSet chain over them with field definitions. It binds five
 * data-aware controls to the dataset through one DataSource. The constructor leaves the dataset
 * open on its first row and the window active, so tests can send keys and focus changes at once.
 * Derived fixtures add their own controls to the same layout. The default locale is pt_BR during a
 * test and is put back to C by the destructor.
 */
#pragma once

#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_memo.h"
#include "src/data_aware/db_text.h"
#include "src/dataset/client_dataset.h"
#include "src/dataset/command.h"
#include "src/dataset/data_source.h"
#include "src/dataset/provider.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

// Three packaging items in a fresh central database, a dataset over them in
// the pt_BR locale, and a window of editors bound to it plus one unbound
// editor to move the focus to.
class BoundForm : public ::testing::Test {
 protected:
  BoundForm() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The first row's sheet holds a CR LF pair. Ordered by COMPONENTE, the rows come as Frasco,
    // Pote and Tampa, which the tests rely on for record numbers and grid rows.
    for (const char *row : {"'000001', 'Frasco', 1.5, 10, 'linha 1' || ascii_char(13) || ascii_char(10) || 'linha 2'",
                            "'000002', 'Pote', 2, 20, null", "'000003', 'Tampa', null, null, null"})
      db.connection().executeDirect(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, CUSTOUNITR, "
                                                   "ESTOQUECRITICO, FICHATECNICA) values (%1)")
                                        .arg(QLatin1String(row)));
    // The command's text can be replaced and the dataset reopened over it, which tests use to get
    // an empty dataset.
    command = std::make_unique<ds::Command>(QStringLiteral("SQLDS_Componen"), db.connection(),
                                            QStringLiteral("select CODIGO, COMPONENTE, CUSTOUNITR, ESTOQUECRITICO, "
                                                           "FICHATECNICA from COMPONEN order by COMPONENTE"));
    provider = std::make_unique<ds::Provider>(QStringLiteral("DSP_Componen"), *command);
    dataSet = std::make_unique<ds::ClientDataSet>(QStringLiteral("Componentes"), *provider);
    // COMPONENTE's size of 70 is where typed text is cut at post. CUSTOUNITR is decimal and
    // ESTOQUECRITICO floating, and that decides which keys their editors accept.
    dataSet->setFieldDefs({ds::FieldDef::text("CODIGO", 20).asKey().asRequired(), ds::FieldDef::text("COMPONENTE", 70),
                           ds::FieldDef::decimal("CUSTOUNITR", 15, 8), ds::FieldDef::floating("ESTOQUECRITICO"),
                           ds::FieldDef::blob("FICHATECNICA")});
    source.setDataSet(dataSet.get());

    // The layout belongs to the window, and derived fixtures reach it through window.layout().
    auto *layout = new QVBoxLayout(&window);
    bind(code, "CODIGO");
    bind(description, "COMPONENTE");
    bind(cost, "CUSTOUNITR");
    bind(minimumStock, "ESTOQUECRITICO");
    bind(sheet, "FICHATECNICA");
    for (QWidget *widget : std::initializer_list<QWidget *>{code, description, cost, minimumStock, sheet, elsewhere})
      layout->addWidget(widget);
    dataSet->open();
    window.show();
    window.activateWindow();
    // Key and focus simulation needs an active window; a failure here is reported, but the test
    // still runs.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  ~BoundForm() override { QLocale::setDefault(QLocale::c()); }

  template <typename Control>
  void bind(Control *control, const char *fieldName) {
    control->setDataSource(&source);
    control->setDataField(QLatin1String(fieldName));
  }

  // A closed message box leaves no window active here; the user's click on the window does.
  void activateAgain() {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Looks a column up by name on the dataset's current row.
  ds::Field &field(const char *name) { return dataSet->fieldByName(QString::fromLatin1(name)); }

  // Gives an editor the focus, selects its text and types over it, one key per character.
  template <typename Editor>
  static void typeInto(Editor *editor, const QString &keys) {
    editor->setFocus(Qt::MouseFocusReason);
    editor->selectAll();
    // Each character goes as its own click with Qt::Key_unknown, so editors receive only its text,
    // not a key code.
    for (QChar key : keys) QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(key), Qt::NoModifier);
  }

  // Members are destroyed in reverse order, so the window and its controls go before the source
  // and dataset they are bound to, and the database goes last.
  TempCentralDatabase db;
  std::unique_ptr<ds::Command> command;
  std::unique_ptr<ds::Provider> provider;
  std::unique_ptr<ds::ClientDataSet> dataSet;
  ds::DataSource source;
  QWidget window;
  // The controls are children of window, which deletes them. The unbound elsewhere editor only
  // takes focus away from the bound ones.
  TDBText *code = new TDBText(&window);
  TDBEdit *description = new TDBEdit(&window);
  TDBEdit *cost = new TDBEdit(&window);
  TDBEdit *minimumStock = new TDBEdit(&window);
  TDBMemo *sheet = new TDBMemo(&window);
  QLineEdit *elsewhere = new QLineEdit(&window);
};
