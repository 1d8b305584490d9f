#pragma once

// The tracker connection the reporter uses: its status notifications drive
// the send progress window, which is told only what changes (a transfer
// reports every piece it moves).

#include "src/crashreport/dialogs/send_progress.h"
#include "src/crashreport/send/trackers/tracker_connection.h"

namespace crashnote::send::trackers {

class THTTPConnection : public THTTPConnectionBase {
 public:
  THTTPConnection(const ConnectionSettings &settings, dialogs::SendProgress &progress)
      : THTTPConnectionBase(settings), progress_(progress) {}

  void statusNotification(int kind, int value) override;

 private:
  dialogs::SendProgress &progress_;
  int shownSlot_ = -1;
  int shownBar_ = -1;
};

// Where the bar stands for a transfer of p percent: from 25 to 100.
int transferBarPosition(int percent);

}  // namespace crashnote::send::trackers
