/*
 * Adds a TDBGrid with two titled columns to the BoundForm window. The tests check that the grid
 * and the dataset cursor follow each other and that a draw hook colours cells. They check that an
 * editable grid writes typed cells with the same conversions and refusals as the edit boxes, and
 * that Ctrl+Delete asks first. They also check that a cell-exit hook can keep the current cell.
 * Grid rows hold Frasco, Pote and Tampa, so grid row r is record number r + 1.
 */
#include "src/data_aware/db_grid.h"
#include "tests/program/data_aware/bound_form.h"
#include "tests/support/message_box_answerer.h"

#include <QHeaderView>
#include <QImage>

namespace {

// Backgrounds the draw hook gives even records, one for unselected and one for selected cells.
const QColor kStripe(255, 255, 151);
const QColor kSelectedStripe(212, 212, 212);

class Grid : public BoundForm {
 protected:
  Grid() {
    window.layout()->addWidget(grid);
    grid->setColumns({{"COMPONENTE", "Descrição", 120}, {"CUSTOUNITR", "Custo Unit. R$", 90}});
    grid->setDataSource(&source);
  }

  // Grabs the viewport and reads one pixel a few pixels inside the cell's top-left corner, clear
  // of its border line.
  QColor pixelOfCell(int row, int column) {
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    return image.pixelColor(cell.left() + 3, cell.top() + 2);
  }

  TDBGrid *grid = new TDBGrid(&window);
};

}  // namespace

TEST_F(Grid, ShowsTheRowsWithTheirTitlesAndFollowsTheCursor) {
  QAbstractItemModel &model = *grid->model();
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Custo Unit. R$");
  EXPECT_EQ(grid->columnWidth(0), 120);
  // Cell text goes through the locale, so 1.5 shows as "1,5".
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1,5");

  dataSet->last();
  // Moving the dataset moves the grid's current row: the last record is row 2.
  EXPECT_EQ(grid->currentIndex().row(), 2);
  grid->setFocus();
  // The other way round, Up in the grid moves the cursor to record 2, which the bound description
  // editor shows.
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(dataSet->recordNumber(), 2);
  EXPECT_EQ(description->text(), "Pote");
}

TEST_F(Grid, EveryCellIsDrawnThroughTheHook) {
  grid->setRowSelect(true);
  grid->onDrawColumnCell = [](TDBGrid::CellLook &look) {
    // recordNumber counts from 1, so only Pote, record 2 in grid row 1, is striped; rows 0 and 2
    // keep the default look.
    if (look.recordNumber % 2 == 0) look.background = look.selected ? kSelectedStripe : kStripe;
  };
  dataSet->first();
  EXPECT_NE(pixelOfCell(0, 0), kStripe);
  EXPECT_EQ(pixelOfCell(1, 0), kStripe);
  EXPECT_EQ(pixelOfCell(1, 1), kStripe);
  EXPECT_NE(pixelOfCell(2, 1), kStripe);

  dataSet->next();  // the selected even row takes the hook's colour for selected cells
  EXPECT_EQ(pixelOfCell(1, 0), kSelectedStripe);
  // Row 0 is record 1, odd, so it stays unstriped whether selected or not.
  EXPECT_NE(pixelOfCell(0, 0), kStripe);
}

TEST_F(Grid, AnEditableGridWritesIntoTheCurrentRow) {
  grid->setEditing(true);
  grid->setFocus();
  // Choosing row 1 makes Pote the current record.
  grid->setCurrentIndex(grid->model()->index(1, 1));
  ASSERT_EQ(dataSet->recordNumber(), 2);
  // The digit both starts the edit and opens a cell editor, which takes the focus.
  QTest::keyClick(grid, Qt::Key_4);
  EXPECT_EQ(dataSet->state(), ds::DataSetState::Edit);  // typing into a cell starts the edit
  QWidget *editor = QApplication::focusWidget();
  ASSERT_NE(editor, grid);
  QTest::keyClicks(editor, "x,75");  // the letter is refused as in the edit boxes
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid takes a cell's text after the key
  EXPECT_EQ(field("CUSTOUNITR").asString(), "4,75");
  // The bound cost editor shows the value the grid wrote.
  EXPECT_EQ(cost->text(), "4,75");

  MessageBoxAnswerer answers;
  // Typing 5 and then ",,5" gives a text that cannot convert, so the box is shown and the column
  // keeps 4,75.
  QTest::keyClick(grid, Qt::Key_5);
  QTest::keyClicks(QApplication::focusWidget(), ",,5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(answers.texts, QStringList{"'5,,5' is not a valid floating point value"});
  EXPECT_EQ(field("CUSTOUNITR").asString(), "4,75");

  dataSet->post();
  // All the cell edits add up to one changed row.
  EXPECT_EQ(dataSet->changeCount(), 1);
}

TEST_F(Grid, CtrlDeleteAsksBeforeDeleting) {
  grid->setFocus();
  {
    // Answering Cancel leaves all three rows.
    MessageBoxAnswerer cancel(QMessageBox::Cancel);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(cancel.texts, QStringList{"Delete record?"});
  }
  EXPECT_EQ(dataSet->recordCount(), 3);
  MessageBoxAnswerer ok(QMessageBox::Ok);
  QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(dataSet->recordCount(), 2);
  EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST_F(Grid, LeavingACellAsksTheHookAndDownOnTheLastRowOfAnEditableGridAppends) {
  grid->setEditing(true);
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 1));
  QList<std::pair<int, bool>> saidas;
  bool fica = false;
  // The hook gets the column being left and whether the move changes the row; returning false
  // keeps the current cell.
  grid->onCellExit = [&](int column, bool rowChanges) {
    saidas.append({column, rowChanges});
    return !fica;
  };
  QTest::keyClick(grid, Qt::Key_Left);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 0));
  fica = true;
  // Down would change the row, so the hook is asked with {0, true} and refuses.
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 0));  // the hook kept it
  EXPECT_EQ(dataSet->recordNumber(), 1);
  dataSet->last();  // the cursor's own moves are no leaving
  // Two exits were asked: Left from column 1 within the row, and the refused Down from column 0.
  EXPECT_EQ(saidas, (QList<std::pair<int, bool>>{{1, false}, {0, true}}));

  fica = false;
  // On the last row of an editable grid, Down appends: the dataset goes to Insert and a fourth
  // grid row becomes current at its first column.
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(dataSet->state(), ds::DataSetState::Insert);
  EXPECT_EQ(grid->model()->rowCount(), 4);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(3, 0));
  QTest::keyClick(grid, Qt::Key_Down);  // the untouched new row is the one to type into
  EXPECT_EQ(grid->model()->rowCount(), 4);
  EXPECT_EQ(saidas.size(), 3);
  // Cancelling the insert removes the new grid row.
  dataSet->cancel();
  EXPECT_EQ(grid->model()->rowCount(), 3);
}
