#pragma once

#include <QtGlobal>

// The standard system beep. Counted, so that tests can tell that one sounded
// where the window system plays nothing.
void beep();
quint64 beepsSoFar();
