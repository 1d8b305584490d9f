/*
 * Waits for each modal window to open, polling every 10 ms with a timer owned by the application.
 * Each visible active modal that differs from the last one handled goes to the next step in order.
 * The timer stops and deletes itself when the last step is taken.
 */
#include "tests/crashreport/dialogs/modal_steps.h"

#include <memory>
#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace crashnote::dialogs::test {

void whenModalOpens(std::vector<std::function<void(QWidget *)>> steps) {
  auto remaining = std::make_shared<std::vector<std::function<void(QWidget *)>>>(std::move(steps));
  // A window of the next step may reuse the address of the closed one.
  auto handled = std::make_shared<QPointer<QWidget>>();
  auto *poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [poll, remaining, handled] {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == *handled || !modal->isVisible()) return;
    *handled = modal;
    // The step is removed, and the timer is stopped if it was the last, before the step runs. The
    // step may open a nested event loop in which the timer fires again.
    auto step = remaining->front();
    remaining->erase(remaining->begin());
    if (remaining->empty()) {
      poll->stop();
      poll->deleteLater();
    }
    step(modal);
  });
  poll->start(10);
}

}  // namespace crashnote::dialogs::test
