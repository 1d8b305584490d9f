/*
 * Drives the editors of the BoundForm fixture with simulated focus changes and key presses, then
 * checks the dataset's state and field values to see when typed text reaches the row. Each test
 * starts on Frasco, the first row in order of description, in Browse state. The pt_BR locale makes
 * the comma the decimal separator. A MessageBoxAnswerer records the text, icon and title of each
 * box instead of showing it. After a box closes, the tests call activateAgain before checking
 * focus, because the closed box leaves no window active.
 */
#include "src/platform/failures.h"
#include "src/platform/message_box.h"
#include "tests/program/data_aware/bound_form.h"
#include "tests/support/message_box_answerer.h"

using ds::DataSetState;

// Cost 1.5 shows as "1,5" because the fixture sets the pt_BR locale, and the memo shows the stored
// CR LF pair as one line break.
TEST_F(BoundForm, EditorsShowTheCurrentRowInTheLocalesFormAndFollowTheCursor) {
  EXPECT_EQ(code->text(), "000001");
  EXPECT_EQ(description->text(), "Frasco");
  EXPECT_EQ(cost->text(), "1,5");
  EXPECT_EQ(minimumStock->text(), "10");
  EXPECT_EQ(sheet->toPlainText(), "linha 1\nlinha 2");

  dataSet->next();
  EXPECT_EQ(code->text(), "000002");
  EXPECT_EQ(cost->text(), "2");
  EXPECT_EQ(sheet->toPlainText(), "");
  dataSet->last();
  EXPECT_EQ(description->text(), "Tampa");
  // Tampa's cost is null, so the editor is empty rather than showing 0.
  EXPECT_EQ(cost->text(), "");

  dataSet->close();
  // Closing the dataset empties every bound control, the read-only code label included.
  EXPECT_EQ(description->text(), "");
  EXPECT_EQ(code->text(), "");
}

TEST_F(BoundForm, TypingStartsAnEditAndTheTextIsWrittenWhenTheFocusLeavesAndAtPost) {
  cost->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(cost, Qt::Key_End);
  EXPECT_EQ(dataSet->state(), DataSetState::Browse);  // moving the caret changes nothing
  cost->selectAll();
  QTest::keyClick(cost, Qt::Key_3);
  EXPECT_EQ(dataSet->state(), DataSetState::Edit);
  QTest::keyClicks(cost, ",25");
  // The typed "3,25" stays in the editor until the focus leaves, so the column still holds the old
  // value.
  EXPECT_EQ(field("CUSTOUNITR").asString(), "1,5");

  elsewhere->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(field("CUSTOUNITR").asFloat(), 3.25);

  typeInto(description, "Frasco azul");  // still focused when the row is posted
  // Post takes the focused editor's pending text first, so the description reaches the row without
  // a focus change.
  dataSet->post();
  EXPECT_EQ(dataSet->state(), DataSetState::Browse);
  EXPECT_EQ(field("COMPONENTE").asString(), "Frasco azul");
  EXPECT_EQ(field("CUSTOUNITR").asString(), "3,25");

  // Emptying the text clears the column; a text longer than the column is cut.
  typeInto(cost, "");
  // typeInto with no keys only selects the text, and Delete removes it; at post the empty text
  // makes the column null rather than zero.
  QTest::keyClick(cost, Qt::Key_Delete);
  // Lifting the editor's limit above the column's 70 characters lets all 75 be typed, so the cut
  // comes from the column size at post, and the editor then shows the cut text.
  description->setMaxLength(100);
  typeInto(description, QString(75, u'x'));
  dataSet->post();
  EXPECT_TRUE(field("CUSTOUNITR").isNull());
  EXPECT_EQ(field("COMPONENTE").asString(), QString(70, u'x'));
  EXPECT_EQ(description->text(), QString(70, u'x'));
}

TEST_F(BoundForm, AnEmptyDatasetGetsANewRowFromTheFirstKey) {
  dataSet->close();
  command->setText(
      QStringLiteral("select CODIGO, COMPONENTE, CUSTOUNITR, ESTOQUECRITICO, FICHATECNICA from COMPONEN "
                     "where CODIGO = 'none' order by COMPONENTE"));
  dataSet->open();
  typeInto(description, "Pote");
  // On an empty dataset the first typed key opens an Insert, since there is no row to edit.
  EXPECT_EQ(dataSet->state(), DataSetState::Insert);
  EXPECT_EQ(description->text(), "Pote");
  elsewhere->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(field("COMPONENTE").asString(), "Pote");
}

TEST_F(BoundForm, ANumberThatDoesNotConvertIsRefusedAndKeepsTheFocusAndTheText) {
  MessageBoxAnswerer answers;
  typeInto(cost, "1,2,3");
  elsewhere->setFocus(Qt::TabFocusReason);
  // The box quotes the refused text as typed.
  EXPECT_EQ(answers.texts, QStringList{"'1,2,3' is not a valid floating point value"});
  EXPECT_EQ(answers.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
  EXPECT_EQ(answers.titles, QStringList{programTitle()});
  activateAgain();
  EXPECT_TRUE(cost->hasFocus());
  EXPECT_EQ(cost->text(), "1,2,3");
  // The refused text stays in the editor and is selected, so the next key types over it.
  EXPECT_EQ(cost->selectedText(), "1,2,3");
  EXPECT_EQ(field("CUSTOUNITR").asString(), "1,5");

  // The post stops at the refused text too, and the row stays being changed.
  EXPECT_THROW(dataSet->post(), EConvertError);
  // A failed post leaves the dataset in Edit, so the row can still be corrected or cancelled.
  EXPECT_EQ(dataSet->state(), DataSetState::Edit);
  elsewhere->setFocus(Qt::MouseFocusReason);
  // Each attempt to leave with the refused text shows another box, so there are two by now.
  EXPECT_EQ(answers.texts.size(), 2);
  activateAgain();
  EXPECT_TRUE(cost->hasFocus());

  // Esc drops the refused text and shows the column's value again, selected; after that the focus
  // may leave without a box.
  QTest::keyClick(cost, Qt::Key_Escape);
  EXPECT_EQ(cost->text(), "1,5");
  EXPECT_EQ(cost->selectedText(), "1,5");
  elsewhere->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(elsewhere->hasFocus());
  EXPECT_EQ(answers.texts.size(), 2);
  dataSet->post();
  EXPECT_EQ(field("CUSTOUNITR").asString(), "1,5");
}

TEST_F(BoundForm, EscPutsBackTheValueTheColumnHolds) {
  // The 12 is written when the focus leaves, so Esc on the next typing goes back to 12, not to the
  // stored 10.
  typeInto(minimumStock, "12");
  elsewhere->setFocus(Qt::TabFocusReason);
  typeInto(minimumStock, "99");
  QTest::keyClick(minimumStock, Qt::Key_Escape);
  EXPECT_EQ(minimumStock->text(), "12");
  // After Esc nothing is left to be written at the next focus change or post.
  EXPECT_FALSE(minimumStock->hasPendingText());
}

TEST_F(BoundForm, NumericEditorsTakeOnlyWhatMakesANumber) {
  // Keys that cannot belong to the column's value are dropped. The decimal cost column drops
  // letters, the period and the exponent e. The floating stock column keeps e, E and a sign after
  // them. A trailing space is dropped. The text column drops characters outside Windows-1252.
  const struct {
    TDBEdit *editor;
    QString typed;
    QString shown;
  } cases[] = {
      {cost, "-1a,5.x", "-1,5"},
      {cost, "+2e3", "+23"},
      {minimumStock, "1e3", "1e3"},
      {minimumStock, "2E-1,5 ", "2E-1,5"},
      {description, "Pote \u0142\u20ac", "Pote \u20ac"},  // the euro sign is in Windows-1252, l with stroke is not
  };
  // Each case is typed, checked and thrown away with Esc, so the column still holds 1,5 at the
  // end.
  for (const auto &c : cases) {
    typeInto(c.editor, c.typed);
    EXPECT_EQ(c.editor->text(), c.shown) << c.typed.toStdString();
    QTest::keyClick(c.editor, Qt::Key_Escape);
  }
  elsewhere->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(field("CUSTOUNITR").asString(), "1,5");
}

TEST_F(BoundForm, TextSetWithoutAnEditIsNotWrittenIntoTheRow) {
  description->setFocus(Qt::MouseFocusReason);
  // Text set from code while no edit is running is not typed input, so leaving the focus writes
  // nothing, and the editor shows the column's value again.
  description->setText("Mudado por codigo");
  elsewhere->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(dataSet->state(), DataSetState::Browse);
  EXPECT_EQ(field("COMPONENTE").asString(), "Frasco");
  EXPECT_EQ(description->text(), "Frasco");

  // During an edit the screen's own text changes are written.
  dataSet->edit();
  // With the dataset already in Edit, the text set from code counts, and post writes it.
  description->setText("Frasco ambar");
  dataSet->post();
  EXPECT_EQ(field("COMPONENTE").asString(), "Frasco ambar");
}

TEST_F(BoundForm, ReadOnlyEditorsAndClosedDatasetsTakeNoTyping) {
  // A read-only editor neither starts an edit nor takes the key.
  description->setReadOnly(true);
  typeInto(description, "x");
  EXPECT_EQ(dataSet->state(), DataSetState::Browse);
  EXPECT_EQ(description->text(), "Frasco");

  dataSet->close();
  // With the dataset closed, the editor stays empty whatever is typed.
  typeInto(cost, "5");
  EXPECT_EQ(cost->text(), "");
}

TEST_F(BoundForm, TheMemoKeepsTheSuitesLineBreaksAndItsLimit) {
  // The limit of 20 counts a line break as one character: "linha 1\nlinha 2\nlinh" is 7+1+7+1+4 =
  // 20 characters, so only "linh" of the typed text fits.
  sheet->setMaxLength(20);
  sheet->setFocus(Qt::MouseFocusReason);
  sheet->moveCursor(QTextCursor::End);
  // Return is typed text in the memo, so it alone starts the edit.
  QTest::keyClick(sheet, Qt::Key_Return);
  EXPECT_EQ(dataSet->state(), DataSetState::Edit);
  QTest::keyClicks(sheet, "linha 3 e mais");
  EXPECT_EQ(sheet->toPlainText(), "linha 1\nlinha 2\nlinh");
  elsewhere->setFocus(Qt::TabFocusReason);
  // Line breaks are stored as CR LF, the same form the fixture inserts.
  EXPECT_EQ(field("FICHATECNICA").asString(), "linha 1\r\nlinha 2\r\nlinh");
}

TEST_F(BoundForm, TheScreensHandlersSeeFocusAndKeysFirst) {
  QStringList seen;
  // The screen's handlers run around the editor's own work. onEnter runs on focus and onKeyPress
  // on each typed key. onExit runs after the text is written, which is why it sees 4.
  cost->onEnter = [&] { seen << "enter"; };
  cost->onExit = [&] { seen << "exit " + field("CUSTOUNITR").asString(); };
  cost->onKeyPress = [&](QChar key) {
    seen << QString(key);
    // Returning true claims the key for the screen; the handler has still recorded it.
    return key == u'\r';  // Enter is the screen's
  };
  typeInto(cost, "4");
  QTest::keyClick(cost, Qt::Key_Return);
  elsewhere->setFocus(Qt::TabFocusReason);
  // Return reaches onKeyPress as a carriage return character.
  EXPECT_EQ(seen, QStringList({"enter", "4", "\r", "exit 4"}));
}
