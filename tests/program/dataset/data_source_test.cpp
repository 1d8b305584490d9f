/*
 * Exercises DataSource as the link between a ClientDataSet and bound controls, with no widget
 * involved. It covers pending-text writers registered on the source, its notification signals, and
 * the nesting disable and enable count of the dataset. It also covers DataSetTableModel as a grid
 * over the source. Each test starts with Frasco, Pote and Tampa open and the opening's events
 * cleared, so chain.events holds only what the test causes.
 */
#include "src/dataset/data_source.h"

#include "src/dataset/dataset_table_model.h"
#include "src/firebird/database_error.h"
#include "src/platform/failures.h"
#include "tests/program/dataset/chain_fixture.h"
#include "tests/program/dataset/qt_printing.h"

#include <gtest/gtest.h>

using namespace ds;

namespace {

class Binding : public ::testing::Test {
 protected:
  Binding() {
    // Tampa's cost is null, which shows as empty text in the model.
    for (const char *row : {"'000001', 'Frasco', 1.5", "'000002', 'Pote', 2", "'000003', 'Tampa', null"})
      db.connection().executeDirect(
          QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, CUSTOUNITR) values (%1)").arg(row));
    chain.dataSet.setFieldDefs({FieldDef::text("CODIGO", 20).asKey().asRequired(), FieldDef::text("COMPONENTE", 70),
                                FieldDef::decimal("CUSTOUNITR", 15, 8)});
    chain.dataSet.open();
    chain.events.clear();
  }

  // Declared in dependency order: the chain needs db's connection, source needs the dataset, and
  // destruction runs the other way.
  TempCentralDatabase db;
  Chain chain{db.connection(), "select CODIGO, COMPONENTE, CUSTOUNITR from COMPONEN order by COMPONENTE"};
  ClientDataSet &dataSet = chain.dataSet;
  DataSource source{&dataSet};
};

}  // namespace

TEST_F(Binding, EditorsHandOverTheirTextBeforeEveryPost) {
  QObject editor;
  QString typed;
  // The writer runs before every post and may throw; here it writes the typed cost.
  source.addPendingTextWriter(&editor, [&] {
    chain.events << "writer";
    if (!typed.isEmpty()) dataSet.fieldByName(u"CUSTOUNITR").setAsString(typed);
  });

  dataSet.edit();
  typed = "3,25";
  dataSet.next();  // an implicit post: the typed text makes the row changed
  // Trace: edit gives beforeEdit; the writer runs twice before beforePost, and the move's post
  // happens only because the written text changed the row.
  EXPECT_EQ(chain.events, QStringList({"beforeEdit", "writer", "writer", "beforePost", "afterPost", "afterScroll"}));
  dataSet.prior();
  EXPECT_EQ(dataSet.fieldByName(u"CUSTOUNITR").asFloat(), 3.25);

  chain.events.clear();
  dataSet.edit();
  typed = "3.25";  // not a number with this workstation's separator
  // The conversion failure comes from the writer, before beforePost, and the dataset stays in
  // Edit.
  EXPECT_THROW(dataSet.post(), EConvertError);
  EXPECT_EQ(chain.events, QStringList({"beforeEdit", "writer"}));
  EXPECT_EQ(dataSet.state(), DataSetState::Edit);

  typed.clear();
  {
    // A writer whose owner is destroyed is no longer called, and removing by owner drops the
    // other, so the post below runs no writer.
    QObject gone;
    source.addPendingTextWriter(&gone, [&] { chain.events << "gone"; });
  }
  source.removePendingTextWriter(&editor);
  chain.events.clear();
  dataSet.post();
  EXPECT_EQ(chain.events, QStringList({"beforePost", "afterPost"}));
}

TEST_F(Binding, BoundControlsAreToldWhatChanged) {
  QStringList notices;
  QObject::connect(&source, &DataSource::dataSetChanged, [&] { notices << "rows"; });
  QObject::connect(&source, &DataSource::scrolled, [&] { notices << "scrolled"; });
  QObject::connect(&source, &DataSource::stateChanged, [&] { notices << "state"; });
  QObject::connect(&source, &DataSource::fieldChanged, [&](const Field &field) { notices << field.fieldName(); });
  dataSet.next();
  dataSet.edit();
  dataSet.fieldByName(u"Componente").setAsString("Pote branco");
  dataSet.post();
  dataSet.close();
  // Trace: next gives scrolled and edit gives state. setAsString gives the field's own name,
  // COMPONENTE, although it was looked up as Componente. Post gives state then rows, and close
  // gives state then rows.
  EXPECT_EQ(notices, QStringList({"scrolled", "state", "COMPONENTE", "state", "rows", "state", "rows"}));
}

// A long run of moves and posts is not followed by the controls, only its end.
TEST_F(Binding, DisabledControlsHearNothingUntilEnabledThenThatEverythingChanged) {
  QStringList notices;
  QObject::connect(&source, &DataSource::dataSetChanged, [&] { notices << "rows"; });
  QObject::connect(&source, &DataSource::scrolled, [&] { notices << "scrolled"; });
  QObject::connect(&source, &DataSource::stateChanged, [&] { notices << "state"; });
  QObject::connect(&source, &DataSource::fieldChanged, [&](const Field &field) { notices << field.fieldName(); });
  dataSet.disableControls();
  dataSet.disableControls();  // calls nest
  dataSet.next();
  dataSet.edit();
  dataSet.fieldByName(u"Componente").setAsString("Pote branco");
  dataSet.post();
  dataSet.enableControls();
  EXPECT_EQ(notices, QStringList());
  // After one of two enables, the controls are still disabled.
  EXPECT_TRUE(dataSet.controlsDisabled());
  dataSet.enableControls();
  // The last enable sends one rows, scrolled, state summary instead of the run's notices, while
  // the dataset's own events fired as usual.
  EXPECT_EQ(notices, QStringList({"rows", "scrolled", "state"}));
  EXPECT_EQ(chain.events, QStringList({"afterScroll", "beforeEdit", "beforePost", "afterPost"}));

  notices.clear();
  dataSet.disableControls();
  dataSet.enableControls();
  EXPECT_EQ(notices, QStringList());  // nothing happened, nothing to tell
}

TEST_F(Binding, AGridAndTheCursorFollowEachOther) {
  // The model reads rows and the cursor through the source.
  DataSetTableModel model(source);
  model.setColumns({{"COMPONENTE", "Componente"}, {"CUSTOUNITR", "Custo"}});
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Custo");
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1,5");
  EXPECT_EQ(model.data(model.index(2, 1)).toString(), "");

  // Choosing grid row 2 moves the cursor to record 3 and fires afterScroll.
  model.selectionModel()->setCurrentIndex(model.index(2, 0), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(dataSet.recordNumber(), 3);
  EXPECT_EQ(chain.events, QStringList({"afterScroll"}));
  dataSet.first();
  EXPECT_EQ(model.selectionModel()->currentIndex().row(), 0);

  dataSet.next();
  dataSet.insert();  // the new row shows at the cursor, before Pote
  ASSERT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.selectionModel()->currentIndex().row(), 1);
  EXPECT_EQ(model.data(model.index(2, 0)).toString(), "Pote");

  EXPECT_FALSE(model.setData(model.index(0, 0), "Frasco ambar"));  // a read-only grid
  model.setEditable(true);
  // Writing into another row leaves the empty new row (cancelled) and edits that one.
  EXPECT_TRUE(model.setData(model.index(3, 1), "4,75"));
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(dataSet.state(), DataSetState::Edit);
  EXPECT_EQ(dataSet.fieldByName(u"COMPONENTE").asString(), "Tampa");
  EXPECT_EQ(model.data(model.index(2, 1)).toString(), "4,75");
  // A cell text that cannot convert throws from setData.
  EXPECT_THROW(model.setData(model.index(2, 1), "x"), EConvertError);

  // Choosing another row posts the row being changed, then moves.
  chain.events.clear();
  model.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
  // Selecting row 0 posts the edit first, then scrolls.
  EXPECT_EQ(chain.events, QStringList({"beforePost", "afterPost", "afterScroll"}));
  EXPECT_EQ(dataSet.fieldByName(u"COMPONENTE").asString(), "Frasco");
  // Only the Tampa edit counts as a change; the cancelled insert adds none.
  EXPECT_EQ(dataSet.changeCount(), 1);
}
