/*
 * Reads the GUI state for the report: the class and title of the active window, the class and text
 * of the focused widget, and the size, depth and DPI of the screen in use. Each function gives
 * nothing when the application object cannot provide the widgets or screens it needs.
 */
#include "src/crashreport/report/widgets/screen_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace crashnote::report {

namespace {

QString controlText(const QWidget *control) {
  // A line edit in any echo mode other than Normal gives one '*' per character instead of its
  // text.
  if (const auto *edit = qobject_cast<const QLineEdit *>(control))
    // A password must never reach a report.
    return edit->echoMode() == QLineEdit::Normal ? edit->text() : QString(edit->text().size(), QLatin1Char('*'));
  if (const auto *text = qobject_cast<const QTextEdit *>(control)) return text->toPlainText();
  if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control)) return plain->toPlainText();
  if (const auto *combo = qobject_cast<const QComboBox *>(control)) return combo->currentText();
  if (const auto *button = qobject_cast<const QAbstractButton *>(control)) return button->text();
  if (const auto *label = qobject_cast<const QLabel *>(control)) return label->text();
  // Widgets of no known kind fall back to their window title.
  return control->windowTitle();
}

}  // namespace

std::optional<ActiveControls> captureActiveControls() {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return std::nullopt;
  ActiveControls controls;
  if (const QWidget *window = QApplication::activeWindow()) {
    controls.formClass = QString::fromLatin1(window->metaObject()->className());
    controls.formText = window->windowTitle();
  }
  if (const QWidget *control = QApplication::focusWidget()) {
    controls.controlClass = QString::fromLatin1(control->metaObject()->className());
    controls.controlText = controlText(control);
  }
  return controls;
}

std::optional<DisplayInfo> captureDisplay() {
  if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return std::nullopt;
  const QWidget *window = QApplication::activeWindow();
  // The active window's screen comes first, then the primary screen. Without either there is no
  // display to report.
  const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  // The DPI is rounded, so 95.6 becomes 96.
  return DisplayInfo{screen->geometry().width(), screen->geometry().height(), screen->depth(),
                     qRound(screen->logicalDotsPerInchY())};
}

}  // namespace crashnote::report
