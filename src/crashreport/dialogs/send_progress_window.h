#pragma once

// The window shown while reports are sent ("CN_Server"): the send bitmap, a
// status line "Message 1/2: Connecting with server..." and the percentage
// of bytes sent.

#include "src/crashreport/dialogs/dialog_request.h"

#include <atomic>
#include <QDialog>

class QLabel;
class QProgressBar;

namespace crashnote::dialogs {

class SendProgressWindow : public QDialog {
 public:
  explicit SendProgressWindow(const DialogRequest &request);

  void setMessageNumber(int current, int total);
  // A step by its message text slot, 112 "Resolving DNS..." to 122 "Disconnected.".
  void setStep(int slot);
  void setPercent(int percent);

  QString statusLine() const;
  // Set once the window has received the focus; the sender waits for it.
  bool hasReceivedFocus() const { return focused_; }
  // Bottom right of the work area when sending runs in the background,
  // else centred and kept in front like the dialogs.
  void place();

 protected:
  bool event(QEvent *event) override;

 private:
  void updateStatus();

  const DialogRequest &request_;
  QLabel *status_;
  QProgressBar *progress_;
  int current_ = 1;
  int total_ = 1;
  int step_ = msgSendResolving;
  std::atomic<bool> focused_{false};
};

// Whether the window is shown at all: send flags bit 0, a delivery
// configured, and a program with windows.
bool sendProgressWanted(const DialogRequest &request, bool windowedProgram);

}  // namespace crashnote::dialogs
