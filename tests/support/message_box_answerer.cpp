/*
 * A 5 ms timer polls for the active modal message box; once one is visible and passes ready_, if
 * set, its text, title and icon are recorded and the chosen button clicked.
 */
#include "tests/support/message_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer) : answer_(answer) {
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswerer::answerOpenBox);
  timer_.start();
}

void MessageBoxAnswerer::answerOpenBox() {
  auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
  if (!box || !box->isVisible() || (ready_ && !ready_(box))) return;
  texts << box->text();
  titles << box->windowTitle();
  icons << box->icon();
  // Boxes with both Yes and No take questionAnswer_ when set; when the wanted button is absent the
  // box is rejected.
  const bool question = box->button(QMessageBox::Yes) && box->button(QMessageBox::No);
  QAbstractButton *button =
      box->button(question && questionAnswer_ != QMessageBox::NoButton ? questionAnswer_ : answer_);
  if (button)
    button->click();
  else
    box->reject();
}
