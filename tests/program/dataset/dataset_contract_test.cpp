/*
 * Checks the ClientDataSet contract against a temporary central database: which events opening,
 * moves, edits, posts, deletes, searches, refreshes and closing fire, and the state, record
 * number, change log and error message each leaves behind. The Contract fixture inserts rows into
 * FORMAFAR with direct statements and opens a Chain over the ordered query, with one required key
 * text field 15 wide. The Chain collects event names in its events list. The table-driven test
 * rebuilds the rows for each Case, clears the events from opening, runs the operations, keeps any
 * EDatabaseError message and compares every expected outcome.
 */
#include "src/firebird/database_error.h"
#include "src/platform/failures.h"
#include "tests/program/dataset/chain_fixture.h"
#include "tests/program/dataset/qt_printing.h"

#include <gtest/gtest.h>

using namespace ds;

namespace {

// The order by makes record numbers follow the server's sort, so tests can predict which row a
// given record number holds.
const QString kForms = QStringLiteral("select FORMAFARMA from FORMAFAR order by FORMAFARMA");

class Contract : public ::testing::Test {
 protected:
  // Each insert runs directly on the connection, outside any dataset, so an open dataset sees
  // these rows only after it is opened again.
  void fill(const QStringList &forms) {
    for (const QString &form : forms)
      db.connection().executeDirect(QStringLiteral("insert into FORMAFAR values ('%1')").arg(form));
  }
  // The field is declared as key and required before opening; the required flag is what makes
  // posting an empty insert fail in the "required column empty" case. The caller owns the returned
  // chain.
  std::unique_ptr<Chain> openForms() {
    auto chain = std::make_unique<Chain>(db.connection(), kForms);
    chain->dataSet.setFieldDefs({FieldDef::text(QStringLiteral("FORMAFARMA"), 15).asKey().asRequired()});
    chain->dataSet.open();
    return chain;
  }

  // GoogleTest builds a new fixture object for each test, so each test gets its own
  // TempCentralDatabase instance.
  TempCentralDatabase db;
};

using Operations = std::function<void(ClientDataSet &)>;

// Writes through a mixed-case field name, so every case that types also relies on case-insensitive
// field lookup; in browse state the write throws (see the last case).
void setForm(ClientDataSet &d, const char *form) { d.fieldByName(u"FormaFarma").setAsString(QString::fromUtf8(form)); }

// One row of the table: events are those fired after opening (opening's own events are cleared),
// state and recordNumber are read after the operations, log lists the change kinds in order, and
// failure is the expected EDatabaseError message, empty when nothing may throw.
struct Case {
  const char *label;
  QStringList rows;
  Operations operations;
  QStringList events;
  DataSetState state;
  int recordNumber;
  QList<ChangeKind> log = {};
  QString failure = {};
};

}  // namespace

// On an empty answer, opening fires no event, leaves record number 0 and atEnd true, and a field
// reads as an empty string.
TEST_F(Contract, OpeningScrollsOnlyToARowThatExists) {
  auto empty = openForms();
  EXPECT_TRUE(empty->events.isEmpty());
  EXPECT_EQ(empty->dataSet.recordNumber(), 0);
  EXPECT_TRUE(empty->dataSet.atEnd());
  EXPECT_EQ(empty->dataSet.fieldByName(u"FORMAFARMA").asString(), "");
  empty->dataSet.close();

  fill({"Cápsula", "Creme"});
  empty->dataSet.open();
  // Events were not cleared after the close above, so beforeClose comes from that close and
  // afterScroll from reopening onto the first row.
  EXPECT_EQ(empty->events, QStringList({"beforeClose", "afterScroll"}));
  EXPECT_EQ(empty->dataSet.state(), DataSetState::Browse);
  EXPECT_EQ(empty->dataSet.fieldByName(u"formafarma").asString(), "Creme");  // bytes: r before á
  EXPECT_TRUE(empty->dataSet.atBeginning());
  EXPECT_FALSE(empty->dataSet.atEnd());
}

// Runs every Case in one loop; each case gets a fresh set of rows and a freshly opened chain.
TEST_F(Contract, EachOperationFiresItsEventsInOrder) {
  const QStringList abc = {"A", "B", "C"};
  const QStringList inserted = {"beforeInsert", "afterInsert", "afterScroll"};
  // The message expected whenever a delete finds no row at all.
  const QString empty = QStringLiteral("Cannot perform this operation on an empty dataset");
  const QList<Case> cases = {
      {"next to the end and past it",
       abc,
       [](auto &d) {
         // Four calls on three rows give three afterScroll and leave record 3: the cursor never
         // goes beyond the last row.
         for (int i = 0; i < 4; ++i) d.next();
       },
       {"afterScroll", "afterScroll", "afterScroll"},
       DataSetState::Browse,
       3},
      {"prior at the start", abc, [](auto &d) { d.prior(); }, {}, DataSetState::Browse, 1},
      {"last", abc, [](auto &d) { d.last(); }, {"afterScroll"}, DataSetState::Browse, 3},
      {"insert at the cursor", abc,
       [](auto &d) {
         // Insert opens the new row at the cursor's position, so record number stays 2 and the
         // state becomes Insert.
         d.next();
         d.insert();
       },
       QStringList{"afterScroll"} + inserted, DataSetState::Insert, 2},
      {"insert, type, move: posted",
       abc,
       [](auto &d) {
         // Moving off a typed insert posts it implicitly: beforePost and afterPost come before the
         // move's afterScroll, and one Insert is logged.
         d.insert();
         setForm(d, "D");
         d.next();
       },
       inserted + QStringList{"beforePost", "afterPost", "afterScroll"},
       DataSetState::Browse,
       2,
       {ChangeKind::Insert}},
      {"insert, move without typing: cancelled", abc,
       [](auto &d) {
         // An untyped insert is cancelled instead of posted, and nothing is logged; cancelling an
         // insert fires its own afterScroll on the row it returns to, so with the move there are
         // two.
         d.insert();
         d.next();
       },
       inserted + QStringList{"afterCancel", "afterScroll", "afterScroll"}, DataSetState::Browse, 2},
      {"edit twice",
       abc,
       [](auto &d) {
         // A second edit while already editing fires nothing more.
         d.edit();
         d.edit();
       },
       {"beforeEdit"},
       DataSetState::Edit,
       1},
      {"edit on an empty dataset inserts", {}, [](auto &d) { d.edit(); }, inserted, DataSetState::Insert, 1},
      {"post and cancel in browse",
       abc,
       [](auto &d) {
         // In browse state post and cancel neither fire events nor throw.
         d.post();
         d.cancel();
       },
       {},
       DataSetState::Browse,
       1},
      {"edit, change, cancel",
       abc,
       [](auto &d) {
         // Cancelling an edit fires afterCancel but no afterScroll, unlike cancelling an insert,
         // since the cursor stays on the same row.
         d.edit();
         setForm(d, "Z");
         d.cancel();
       },
       {"beforeEdit", "afterCancel"},
       DataSetState::Browse,
       1},
      {"edit, change, post",
       abc,
       [](auto &d) {
         d.edit();
         setForm(d, "Z");
         d.post();
       },
       {"beforeEdit", "beforePost", "afterPost"},
       DataSetState::Browse,
       1,
       {ChangeKind::Update}},
      {"edit, post unchanged: nothing to send",
       abc,
       [](auto &d) {
         // Post still fires its events, but with no field changed no Update enters the log.
         d.edit();
         d.post();
       },
       {"beforeEdit", "beforePost", "afterPost"},
       DataSetState::Browse,
       1},
      {"delete",
       abc,
       [](auto &d) {
         // After deleting record 2 the row that takes its place becomes current, so record number
         // stays 2 and afterScroll fires.
         d.next();
         d.deleteRecord();
       },
       {"afterScroll", "beforeDelete", "afterDelete", "afterScroll"},
       DataSetState::Browse,
       2,
       {ChangeKind::Delete}},
      {"delete the last row",
       abc,
       [](auto &d) {
         // Deleting the last of three rows leaves the cursor on the new last row, record 2.
         d.last();
         d.deleteRecord();
       },
       {"afterScroll", "beforeDelete", "afterDelete", "afterScroll"},
       DataSetState::Browse,
       2,
       {ChangeKind::Delete}},
      {"delete while inserting cancels", abc,
       [](auto &d) {
         // Delete during an insert cancels the insert instead of deleting a stored row: no delete
         // events, nothing logged, and the cursor returns to record 1.
         d.insert();
         setForm(d, "D");
         d.deleteRecord();
       },
       inserted + QStringList{"afterCancel", "afterScroll"}, DataSetState::Browse, 1},
      {"delete while changing drops the changes",
       abc,
       [](auto &d) {
         // Delete during an edit drops the typed change without posting it, so the log holds only
         // the Delete, not an Update.
         d.edit();
         setForm(d, "Z");
         d.deleteRecord();
       },
       {"beforeEdit", "beforeDelete", "afterDelete", "afterScroll"},
       DataSetState::Browse,
       1,
       {ChangeKind::Delete}},
      {"delete on an empty dataset", {}, [](auto &d) { d.deleteRecord(); }, {}, DataSetState::Browse, 0, {}, empty},
      {"moves on an empty dataset",
       {},
       [](auto &d) {
         // Of these six calls only two fire afterScroll; none throws, locate reports not found,
         // and record number stays 0.
         d.next();
         d.prior();
         d.first();
         d.last();
         EXPECT_FALSE(d.locate(u"FORMAFARMA", "A"));
         d.findNearest("A");
       },
       {"afterScroll", "afterScroll"},
       DataSetState::Browse,
       0},
      {"refresh, apply, post, cancel on an empty dataset",
       {},
       [](auto &d) {
         // None of these fires an event or throws on an empty dataset, and applyUpdates returns 0.
         d.refresh();
         EXPECT_EQ(d.applyUpdates(0), 0);
         d.post();
         d.cancel();
       },
       {},
       DataSetState::Browse,
       0},
      {"delete of the only row, then again",
       {"A"},
       [](auto &d) {
         // The first delete empties the dataset, leaving record 0; the second throws the
         // empty-dataset message, while the log keeps the one Delete.
         d.deleteRecord();
         d.deleteRecord();
       },
       {"beforeDelete", "afterDelete", "afterScroll"},
       DataSetState::Browse,
       0,
       {ChangeKind::Delete},
       empty},
      {"required column empty",
       abc,
       [](auto &d) {
         // Posting with the required field unset fires onPostError after beforePost and keeps the
         // row in Insert state; the message uses the declared upper-case name.
         d.insert();
         d.post();
       },
       inserted + QStringList{"beforePost", "onPostError"},
       DataSetState::Insert,
       1,
       {},
       "Field 'FORMAFARMA' must have a value"},
      {"locate found",
       abc,
       [](auto &d) { EXPECT_TRUE(d.locate(u"formafarma", "C")); },
       {"afterScroll"},
       DataSetState::Browse,
       3},
      {"locate: case counts",
       abc,
       [](auto &d) { EXPECT_FALSE(d.locate(u"FORMAFARMA", "c")); },
       {},
       DataSetState::Browse,
       1},
      {"find nearest between rows",
       abc,
       [](auto &d) { d.findNearest("Ba"); },
       {"afterScroll"},
       DataSetState::Browse,
       3},
      {"find nearest beyond every row",
       abc,
       [](auto &d) { d.findNearest("Z"); },
       {"afterScroll"},
       DataSetState::Browse,
       3},
      {"find nearest on an exact row",
       abc,
       [](auto &d) {
         d.last();
         d.findNearest("B");
       },
       {"afterScroll", "afterScroll"},
       DataSetState::Browse,
       2},
      {"refresh fires no scroll",
       abc,
       [](auto &d) {
         d.next();
         d.refresh();
       },
       {"afterScroll"},
       DataSetState::Browse,
       2},
      {"refresh posts first, then refuses",
       abc,
       [](auto &d) {
         d.edit();
         setForm(d, "Z");
         d.refresh();
       },
       {"beforeEdit", "beforePost", "afterPost"},
       DataSetState::Browse,
       1,
       {ChangeKind::Update},
       "Must apply updates before refreshing data"},
      {"apply updates posts first",
       abc,
       [](auto &d) {
         d.edit();
         setForm(d, "Z");
         EXPECT_EQ(d.applyUpdates(-1), 0);
       },
       {"beforeEdit", "beforePost", "afterPost"},
       DataSetState::Browse,
       1},
      {"close drops the row being changed",
       abc,
       [](auto &d) {
         d.edit();
         setForm(d, "Z");
         d.close();
       },
       {"beforeEdit", "beforeClose"},
       DataSetState::Closed,
       0},
      {"a closed dataset refuses to move",
       abc,
       [](auto &d) {
         d.close();
         d.next();
       },
       {"beforeClose"},
       DataSetState::Closed,
       0,
       {},
       "Cannot perform this operation on a closed dataset"},
      {"a field written in browse",
       abc,
       [](auto &d) { setForm(d, "Z"); },
       {},
       DataSetState::Browse,
       1,
       {},
       "Test: Dataset not in edit or insert mode"},
  };
  // Each case starts from the same table contents and a new chain, so nothing one case leaves
  // behind reaches the next.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    db.connection().executeDirect(QStringLiteral("delete from FORMAFAR"));
    fill(c.rows);
    auto chain = openForms();
    // Clears the afterScroll that opening fires, so each case lists only the events its operations
    // cause.
    chain->events.clear();
    QString failure;
    // Only EDatabaseError is caught, so the checks below still run on the state left after an
    // expected failure; any other exception fails the test.
    try {
      c.operations(chain->dataSet);
    } catch (const EDatabaseError &error) {
      failure = error.message();
    }
    EXPECT_EQ(chain->events, c.events);
    EXPECT_EQ(chain->dataSet.state(), c.state);
    EXPECT_EQ(chain->dataSet.recordNumber(), c.recordNumber);
    EXPECT_EQ(failure, c.failure);
    QList<ChangeKind> log;
    // Only the kind of each logged change is compared, not its values.
    for (const Change &change : chain->dataSet.changeLog().changes()) log << change.kind;
    EXPECT_EQ(log, c.log);
  }
}

// With two rows, last sets atEnd; two priors from record 2 reach record 1 and set atBeginning.
TEST_F(Contract, MovesKeepTheBeginningAndEndMarks) {
  fill({"A", "B"});
  auto chain = openForms();
  ClientDataSet &d = chain->dataSet;
  d.last();
  EXPECT_TRUE(d.atEnd());
  EXPECT_FALSE(d.atBeginning());
  d.prior();
  d.prior();
  EXPECT_TRUE(d.atBeginning());
  EXPECT_EQ(d.recordNumber(), 1);
  // From record 1 of 2 only one step forward exists, so moveBy(5) returns 1 and lands on B at the
  // end.
  EXPECT_EQ(d.moveBy(5), 1);
  EXPECT_TRUE(d.atEnd());
  EXPECT_EQ(d.fieldByName(u"FORMAFARMA").asString(), "B");
}

// A beforePost handler that cancels the insert makes post return quietly: only cancel's events
// fire, the row count stays 1 and no change is logged.
TEST_F(Contract, ABeforePostHandlerThatCancelsStoresNothing) {
  fill({"A"});
  auto chain = openForms();
  ClientDataSet &d = chain->dataSet;
  d.beforePost = [](ClientDataSet &dataSet) { dataSet.cancel(); };
  d.insert();
  setForm(d, "B");
  // Drops the insert's events so only what post causes is compared.
  chain->events.clear();
  EXPECT_NO_THROW(d.post());
  EXPECT_EQ(chain->events, QStringList({"afterCancel", "afterScroll"}));
  EXPECT_EQ(d.recordCount(), 1);
  EXPECT_EQ(d.changeCount(), 0);
}

// The afterPost handler sends the log and rereads at once; refresh can succeed there only because
// applyUpdates has emptied the log first.
TEST_F(Contract, AfterPostMaySendAndReRead) {
  // The pattern every screen uses: each stored change goes to the database at once.
  fill({"B", "D"});
  auto chain = openForms();
  ClientDataSet &d = chain->dataSet;
  d.afterPost = [](ClientDataSet &dataSet) {
    EXPECT_EQ(dataSet.applyUpdates(-1), 0);
    dataSet.refresh();
  };
  // Copies the same handler, so deletions are sent and reread the same way.
  d.afterDelete = d.afterPost;
  d.last();
  d.insert();  // before D, at record 2
  setForm(d, "A");
  d.post();
  // Re-read in the table's order; the cursor keeps record number 2, now B.
  EXPECT_EQ(d.recordCount(), 3);
  EXPECT_EQ(d.recordNumber(), 2);
  EXPECT_EQ(d.fieldByName(u"FORMAFARMA").asString(), "B");
  // The count read straight from the database shows the insert was sent by the handler.
  EXPECT_EQ(scalar(db.connection(), "select count(*) from FORMAFAR"), "3");

  // Deleting D goes through afterDelete, so the database keeps A and B, and the cursor stays on
  // record 2.
  d.last();
  d.deleteRecord();
  EXPECT_EQ(scalar(db.connection(), "select list(FORMAFARMA) from (select FORMAFARMA from FORMAFAR order by 1)"),
            "A,B");
  EXPECT_EQ(d.recordNumber(), 2);
}

// Lookup ignores case and returns the same field object; findField gives null for an unknown name,
// while fieldByName throws.
TEST_F(Contract, FieldsAreFoundRegardlessOfCase) {
  auto chain = openForms();
  EXPECT_EQ(&chain->dataSet.fieldByName(u"FormaFarma"), &chain->dataSet.fieldByName(u"FORMAFARMA"));
  EXPECT_EQ(chain->dataSet.findField(u"UltCod"), nullptr);
  try {
    chain->dataSet.fieldByName(u"Codigo");
    ADD_FAILURE();
  } catch (const EDatabaseError &failure) {
    EXPECT_EQ(failure.message(), "Test: Field 'Codigo' not found");
  }
}

// A write holding a character that cannot be stored throws EConvertError and leaves both the value
// and the modified flag as they were.
TEST_F(Contract, AFieldWriteThatCannotBeStoredLeavesTheField) {
  fill({"A"});
  auto chain = openForms();
  ClientDataSet &d = chain->dataSet;
  d.edit();
  EXPECT_THROW(setForm(d, "Pó ✓"), EConvertError);
  EXPECT_EQ(d.fieldByName(u"FORMAFARMA").asString(), "A");
  EXPECT_FALSE(d.isModified());
  setForm(d, "Solução oral 250ml");  // 18 characters into 15
  // Text longer than the width is cut to 15 characters without an error.
  EXPECT_EQ(d.fieldByName(u"FORMAFARMA").asString(), "Solução oral 25");
}

// A declared field missing from the query's answer makes open throw and leaves the dataset closed.
TEST_F(Contract, DeclaredFieldsMustBeInTheAnswer) {
  Chain chain(db.connection(), kForms);
  chain.dataSet.setFieldDefs(
      {FieldDef::text(QStringLiteral("FORMAFARMA"), 15), FieldDef::text(QStringLiteral("NOME"), 5)});
  try {
    chain.dataSet.open();
    ADD_FAILURE();
  } catch (const EDatabaseError &failure) {
    EXPECT_EQ(failure.message(), "Test: Field 'NOME' not found");
  }
  EXPECT_FALSE(chain.dataSet.isOpen());
}

// setText throws while the dataset is open; after close it takes the new text, and reopening runs
// it, here matching no row.
TEST_F(Contract, TheCommandTextChangesOnlyWhileTheDatasetIsClosed) {
  auto chain = openForms();
  EXPECT_THROW(chain->command.setText("select FORMAFARMA from FORMAFAR"), EDatabaseError);
  chain->dataSet.close();
  chain->command.setText("select FORMAFARMA from FORMAFAR where FORMAFARMA = 'x'");
  chain->dataSet.open();
  EXPECT_TRUE(chain->dataSet.isEmpty());
}

// The command has no order by, so findNearest throws instead of searching.
TEST_F(Contract, FindNearestNeedsAnOrder) {
  Chain chain(db.connection(), "select FORMAFARMA from FORMAFAR");
  chain.dataSet.open();
  EXPECT_THROW(chain.dataSet.findNearest("A"), EDatabaseError);
}
