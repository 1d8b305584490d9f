#include "src/crashreport/send/trackers/progress_connection.h"

#include <cmath>

namespace crashnote::send::trackers {

namespace {

struct StatusLook {
  int textSlot;
  int barPosition;  // -1: unchanged
};

// By status kind: the text and the bar.
constexpr StatusLook kLooks[] = {
    {114, 5}, {115, 10}, {113, 15}, {118, 20}, {119, 25}, {120, 25}, {116, -1}, {117, -1}, {121, -1}, {122, -1},
};

}  // namespace

int transferBarPosition(int percent) { return int(std::lround(25 + 75.0 * percent / 100)); }

void THTTPConnection::statusNotification(int kind, int value) {
  if (kind < 0 || kind >= int(std::size(kLooks))) return;
  progress_.step(kLooks[kind].textSlot);
  if (kind == tsTransfer)
    progress_.percent(transferBarPosition(value));
  else if (kLooks[kind].barPosition >= 0)
    progress_.percent(kLooks[kind].barPosition);
}

}  // namespace crashnote::send::trackers
