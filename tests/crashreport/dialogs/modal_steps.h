#pragma once

// Drives the reporter's windows as a user would: one step for each modal
// window, in the order they open.

#include <functional>
#include <QWidget>
#include <vector>

namespace crashnote::dialogs::test {

// Acts on each modal window as it opens, in turn.
void whenModalOpens(std::vector<std::function<void(QWidget *)>> steps);

}  // namespace crashnote::dialogs::test
