/*
 * Implements the progress window shown while reports are sent, and the test for whether it appears
 * at all. The status line is rebuilt from the message number and the current step's text slot on
 * every change. The bar shows the percentage for the current message and restarts at zero for each
 * new one. The window's position depends on the background send flag, and an event override
 * records its first activation for the sender's focus wait.
 */
#include "src/crashreport/dialogs/send_progress_window.h"

#include "src/crashreport/dialogs/dialog_fonts.h"
#include "src/crashreport/dialogs/dialog_rules.h"
#include "src/crashreport/dialogs/window_behaviour.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace crashnote::dialogs {

SendProgressWindow::SendProgressWindow(const DialogRequest &request)
    : request_(request), status_(new QLabel), progress_(new QProgressBar) {
  setObjectName(QStringLiteral("CN_Server"));
  setWindowTitle(messageText(request, msgSendCaption));
  setFont(dialogFonts().text);
  // The waiting program thread repaints only while a modal window is open.
  setWindowModality(Qt::ApplicationModal);
  auto *row = new QHBoxLayout(this);
  auto *bitmap = new QLabel;
  bitmap->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
  row->addWidget(bitmap, 0, Qt::AlignTop);
  auto *column = new QVBoxLayout;
  status_->setObjectName(QStringLiteral("status"));
  status_->setMinimumWidth(300);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  column->addWidget(status_);
  column->addWidget(progress_);
  row->addLayout(column, 1);
  updateStatus();
  // Only a window sent in the foreground gets WindowBehaviour, with no auto-close (0 seconds) and
  // always-on-top taken from the request's flags.
  if (!(request.options.sendFlags & sendFlagBackground))
    new WindowBehaviour(this, {0, hasFlag(request, dialogFlag::alwaysOnTop)});
}

void SendProgressWindow::setMessageNumber(int current, int total) {
  current_ = current;
  total_ = total;
  // A new message starts its bar from zero again.
  progress_->setValue(0);
  updateStatus();
}

void SendProgressWindow::setStep(int slot) {
  step_ = slot;
  updateStatus();
}

// Values outside 0 to 100 are clamped, so 130 shows as 100 and -5 as 0.
void SendProgressWindow::setPercent(int percent) { progress_->setValue(std::clamp(percent, 0, 100)); }

QString SendProgressWindow::statusLine() const { return status_->text(); }

void SendProgressWindow::updateStatus() {
  // With current 1, total 2 and the connecting step, this gives a line such as "Message 1/2:
  // Connecting with server...".
  status_->setText(QStringLiteral("%1 %2/%3: ").arg(messageText(request_, msgSendMessage)).arg(current_).arg(total_) +
                   messageText(request_, step_));
}

void SendProgressWindow::place() {
  // adjustSize comes first, so frameGeometry has the laid-out size before the window is moved.
  adjustSize();
  const QRect area = WindowBehaviour::activeWorkArea();
  QRect frame = frameGeometry();
  if (request_.options.sendFlags & sendFlagBackground)
    frame.moveBottomRight(area.bottomRight());
  else
    frame.moveCenter(area.center());
  move(frame.topLeft());
}

bool SendProgressWindow::event(QEvent *event) {
  // focused_ is atomic because the sending thread polls it while the GUI thread sets it here.
  if (event->type() == QEvent::WindowActivate) focused_ = true;
  return QDialog::event(event);
}

bool sendProgressWanted(const DialogRequest &request, bool windowedProgram) {
  const OptionValues &o = request.options;
  // All three must hold: the progress-window send flag, a non-zero e-mail or web delivery mode,
  // and a windowed program.
  return (o.sendFlags & sendFlagProgressWindow) && (o.emailMode != 0 || o.webMode != 0) && windowedProgram;
}

}  // namespace crashnote::dialogs
