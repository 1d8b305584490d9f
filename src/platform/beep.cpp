/*
 * Sounds the system beep and counts each call, and beepsSoFar reports that count.
 */
#include "src/platform/beep.h"

#include <QApplication>

namespace {
quint64 beeps = 0;
}  // namespace

void beep() {
  ++beeps;
  QApplication::beep();
}

quint64 beepsSoFar() { return beeps; }
