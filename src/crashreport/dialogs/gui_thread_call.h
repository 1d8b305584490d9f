#pragma once

#include <chrono>
#include <functional>

namespace crashnote::dialogs {

// Runs work on the GUI thread and waits until it is done; rethrows what it
// threw. Returns false, without running it, when the GUI thread does not
// take it up within pickupTimeout (it is blocked or frozen).
bool runOnGuiThread(const std::function<void()> &work, std::chrono::milliseconds pickupTimeout);

}  // namespace crashnote::dialogs
