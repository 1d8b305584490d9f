#pragma once

// What a program includes to use the crash reporter.
//
//   int main(int argc, char **argv) {
//       crashnote::startUp();          // first thing: finds the block, intercepts
//       ...
//   }
//
// A window creates a TCrashNote component (which fails when the program
// carries no configuration block), and the program's general failure
// handler hands every exception it catches to handleException. Programs with
// windows install the Qt side and the dialogs once their QApplication exists.

#include "src/crashreport/dialogs/qt_dialog_steps.h"
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/interception/exports.h"
#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/processing/component.h"
#include "src/crashreport/processing/events.h"
#include "src/crashreport/qt/qt_integration.h"
#include "src/crashreport/send/send_steps.h"
#include "src/crashreport/startup/activation.h"
