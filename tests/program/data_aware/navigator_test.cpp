/*
 * Adds a TDBNavigator to the BoundForm window. The tests check which of its ten buttons are
 * enabled in each dataset state and position, and that Delete asks for confirmation and reports
 * each click. They also check that Post and moves first hand over the focused editor's text.
 * Buttons are pressed with real mouse clicks, so focus behaves as it would for a user.
 */
#include "src/data_aware/db_navigator.h"
#include "src/platform/message_box.h"
#include "tests/program/data_aware/bound_form.h"
#include "tests/support/message_box_answerer.h"

#include <QToolButton>

namespace {

class Navigator : public BoundForm {
 protected:
  Navigator() {
    window.layout()->addWidget(navigator);
    navigator->setDataSource(&source);
  }

  // The enabled buttons, in order: first, prior, next, last, insert, delete, edit, post, cancel, refresh.
  QString enabledButtons() const {
    QString flags;
    // Casting 0 to 9 to NavigateButton gives the buttons in the order above, and each button adds
    // '1' when enabled. For example, "0011111001" means next, last, insert, delete, edit and
    // refresh.
    for (int i = 0; i < 10; ++i) flags += navigator->button(NavigateButton(i))->isEnabled() ? u'1' : u'0';
    return flags;
  }

  void press(NavigateButton which) { QTest::mouseClick(navigator->button(which), Qt::LeftButton); }

  TDBNavigator *navigator = new TDBNavigator(&window);
};

}  // namespace

TEST_F(Navigator, ButtonsAreEnabledByStateAndPosition) {
  const struct {
    const char *situation;
    std::function<void()> step;
    QString enabled;
  } cases[] = {
      {"just opened, on the first row", [] {}, "0011111001"},
      {"in the middle", [&] { press(NavigateButton::Next); }, "1111111001"},
      {"on the last row", [&] { press(NavigateButton::Last); }, "1100111001"},
      {"changing the row", [&] { press(NavigateButton::Edit); }, "1100110111"},
      {"posted", [&] { press(NavigateButton::Post); }, "1100111001"},
      {"back at the beginning", [&] { press(NavigateButton::First); }, "0011111001"},
      {"inserting", [&] { press(NavigateButton::Insert); }, "1111110111"},
      {"insert cancelled", [&] { press(NavigateButton::Cancel); }, "1111111001"},
      {"navigator disabled", [&] { navigator->setEnabled(false); }, "0000000000"},
      {"navigator enabled again", [&] { navigator->setEnabled(true); }, "1111111001"},
      {"dataset closed", [&] { dataSet->close(); }, "0000000000"},
      {"no row at all",
       [&] {
         // Reopening with a query that matches nothing leaves the dataset open and empty.
         command->setText(
             QStringLiteral("select CODIGO, COMPONENTE, CUSTOUNITR, ESTOQUECRITICO, FICHATECNICA "
                            "from COMPONEN where CODIGO = 'none' order by COMPONENTE"));
         dataSet->open();
       },
       "0000101001"},
      {"unbound", [&] { navigator->setDataSource(nullptr); }, "0000000000"},
  };
  for (const auto &c : cases) {
    c.step();
    EXPECT_EQ(enabledButtons(), c.enabled) << c.situation;
  }
}

TEST_F(Navigator, DeleteAsksFirstAndDeletesOnlyOnOk) {
  QList<NavigateButton> clicked;
  // onClick is called for each press of a button, including a delete the user cancels.
  navigator->onClick = [&](NavigateButton which) { clicked << which; };
  {
    // The question is shown with the Question icon and the program's title.
    MessageBoxAnswerer cancel(QMessageBox::Cancel);
    press(NavigateButton::Delete);
    EXPECT_EQ(cancel.texts, QStringList{"Delete record?"});
    EXPECT_EQ(cancel.titles, QStringList{programTitle()});
    EXPECT_EQ(cancel.icons, QList<QMessageBox::Icon>{QMessageBox::Question});
  }
  EXPECT_EQ(dataSet->recordCount(), 3);
  {
    MessageBoxAnswerer ok(QMessageBox::Ok);
    press(NavigateButton::Delete);
    EXPECT_EQ(ok.texts, QStringList{"Delete record?"});
  }
  EXPECT_EQ(dataSet->recordCount(), 2);
  // After Frasco is deleted, the cursor is on Pote.
  EXPECT_EQ(description->text(), "Pote");
  // The delete stays as one pending change in the dataset.
  EXPECT_EQ(dataSet->changeCount(), 1);
  EXPECT_EQ(clicked, QList<NavigateButton>({NavigateButton::Delete, NavigateButton::Delete}));
}

TEST_F(Navigator, PostTakesTheFocusedEditorsTextAndShowsARefusal) {
  typeInto(cost, "7,5");
  // Post first writes the text typed into the still focused cost editor.
  press(NavigateButton::Post);
  EXPECT_TRUE(cost->hasFocus());  // the buttons take no focus
  EXPECT_EQ(dataSet->state(), ds::DataSetState::Browse);
  EXPECT_EQ(field("CUSTOUNITR").asString(), "7,5");

  MessageBoxAnswerer answers;
  QList<NavigateButton> clicked;
  navigator->onClick = [&](NavigateButton which) { clicked << which; };
  typeInto(cost, "7,,5");
  // Next first hands over the typed text. The refusal stops the move, so the row stays first and
  // in Edit, the editor keeps its text, and onClick is never called.
  press(NavigateButton::Next);
  EXPECT_EQ(answers.texts, QStringList{"'7,,5' is not a valid floating point value"});
  EXPECT_EQ(dataSet->recordNumber(), 1);
  EXPECT_EQ(dataSet->state(), ds::DataSetState::Edit);
  activateAgain();
  EXPECT_TRUE(cost->hasFocus());
  EXPECT_EQ(cost->text(), "7,,5");
  EXPECT_TRUE(clicked.isEmpty());
}
