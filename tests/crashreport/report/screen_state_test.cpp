/*
 * Tests captureActiveControls and captureDisplay against real Qt widgets. A window with two line
 * edits, one in password mode, is shown and activated, then each edit in turn takes the focus and
 * is read back. main selects the offscreen platform before QApplication is built, so no display
 * server is needed.
 */
#include "src/crashreport/report/widgets/screen_state.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

using namespace crashnote::report;

namespace {

// The empty subclass gives the window a class of its own.
class CadastroWindow : public QWidget {};

}  // namespace

TEST(ScreenState, FocusedPasswordIsMaskedAndDisplayRead) {
  CadastroWindow window;
  window.setWindowTitle("Cadastro de Embalagens");
  auto *layout = new QVBoxLayout(&window);
  auto *name = new QLineEdit("Ana");
  auto *password = new QLineEdit("segredo");
  password->setEchoMode(QLineEdit::Password);
  layout->addWidget(name);
  layout->addWidget(password);
  window.show();
  window.activateWindow();
  // The window is made active explicitly, since captureActiveControls reads the active window.
  QApplication::setActiveWindow(&window);

  password->setFocus();
  // Pending events are processed so the focus change takes effect before the capture.
  QApplication::processEvents();
  std::optional<ActiveControls> controls = captureActiveControls();
  ASSERT_TRUE(controls.has_value());
  EXPECT_EQ(controls->formText.toStdString(), "Cadastro de Embalagens");
  EXPECT_EQ(controls->controlClass.toStdString(), "QLineEdit");
  // Each of the seven password characters is shown as an asterisk, never as the text itself.
  EXPECT_EQ(controls->controlText.toStdString(), "*******");

  name->setFocus();
  QApplication::processEvents();
  // A normal-echo edit reports its text as is.
  EXPECT_EQ(captureActiveControls()->controlText.toStdString(), "Ana");

  const std::optional<DisplayInfo> display = captureDisplay();
  ASSERT_TRUE(display.has_value());
  EXPECT_GT(display->width, 0);
  EXPECT_GT(display->dpi, 0);
}

// The windows are real; the offscreen platform needs no display server.
int main(int argc, char **argv) {
  // This must be set before QApplication is constructed, since the platform is chosen then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
