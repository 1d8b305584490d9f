#pragma once

// The send progress window as the sending steps drive it from the
// processing worker: the window lives on the GUI thread, the calls reach it
// queued. Without a GUI thread that can show it there is no window.

#include "src/crashreport/dialogs/dialog_request.h"
#include "src/crashreport/processing/processing_context.h"

#include <QPointer>

namespace crashnote::dialogs {

class SendProgressWindow;

class SendProgress {
 public:
  // Opens the window when it is wanted (send flags bit 0, a delivery, a
  // program with windows) and waits until it has the focus.
  explicit SendProgress(ProcessingContext &ctx);
  ~SendProgress();
  SendProgress(const SendProgress &) = delete;
  SendProgress &operator=(const SendProgress &) = delete;

  bool isOpen() const { return window_ != nullptr; }
  // Closes the window before the end of the delivery (the destructor's work).
  void close();
  void message(int current, int total);
  // A step by its message text slot, 112 to 122.
  void step(int slot);
  void percent(int percent);

 private:
  void post(const std::function<void(SendProgressWindow &)> &change);

  ProcessingContext &ctx_;
  DialogRequest request_;  // the window reads its texts from here
  SendProgressWindow *window_ = nullptr;
};

}  // namespace crashnote::dialogs
