/*
 * Turns a connection's status notifications into the send progress window's text and bar, passing
 * on only a change of either.
 */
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

// Maps 0 to 100 percent onto 25 to 100. For example, 50 percent gives 62.5, which is rounded to
// 63.
int transferBarPosition(int percent) { return int(std::lround(25 + 75.0 * percent / 100)); }

void THTTPConnection::statusNotification(int kind, int value) {
  if (kind < 0 || kind >= int(std::size(kLooks))) return;
  if (kLooks[kind].textSlot != shownSlot_) {
    shownSlot_ = kLooks[kind].textSlot;
    progress_.step(shownSlot_);
  }
  const int bar = kind == tsTransfer ? transferBarPosition(value) : kLooks[kind].barPosition;
  // A bar of -1 leaves the bar where it is. A new transfer may move it back to 25.
  if (bar >= 0 && bar != shownBar_) {
    shownBar_ = bar;
    progress_.percent(bar);
  }
}

}  // namespace crashnote::send::trackers
