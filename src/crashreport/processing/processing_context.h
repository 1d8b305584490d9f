#pragma once

// The state of one exception while it is processed, shared by the steps.

#include "src/crashreport/config/option_values.h"
#include "src/crashreport/processing/events.h"
#include "src/crashreport/report/input/report_input.h"
#include "src/crashreport/state/caught_exception.h"
#include "src/crashreport/threads/thread_suspender.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

namespace crashnote {

struct ModuleRecord;

// What the user decided in the dialogs.
struct DialogDecisions {
  bool send = false;
  bool screenshot = false;
  bool copyToClipboard = false;
  bool terminate = false;
  bool detailedDialogShown = false;  // the steps request follows it
  std::string userEmail;
  std::string stepsToReproduce;
};

// Where the program's windows and the mouse were, in the screen's own
// pixels, for the screenshot.
struct WindowLayout {
  std::vector<QRect> topLevelWindows;  // visible, with a positive width, frames included
  std::optional<QRect> activeWindow;   // the program's active window, frame included
  std::optional<QRect> focusWindow;    // the control that had the keyboard focus
  std::optional<QPoint> cursor;
};

// The active window, focused control and screen, for the report; the
// window layout for the screenshot (absent when the GUI could not be read).
struct ScreenState {
  std::optional<report::ActiveControls> activeControls;
  std::optional<report::DisplayInfo> display;
  std::optional<WindowLayout> windows;
  // The GUI is shown elsewhere than on the X server of $DISPLAY (offscreen,
  // Wayland): no screenshot could show it.
  bool guiNotOnX = false;
};

// Items of the built report that sending uses beside its text (a bug
// tracker's search text and entry title).
struct ReportItems {
  QString programVersion;    // item 1.3
  QString exceptionClass;    // item 2.5
  QString exceptionMessage;  // item 2.6
};

// What processing has learnt and decided about one exception; a copy that
// sends in the background takes all of it.
struct ProcessingFacts {
  TCrashNoteExceptionRecord record;  // with the report text and item 2.7, the bug identifier
  ReportItems reportItems;
  OptionValues options;                        // the active options for this exception
  std::shared_ptr<const ModuleRecord> module;  // whose options and debug data apply
  std::string customMessage;                   // a filter's message for the dialogs
  std::uint8_t dialogKind = 0;                 // 0 none, 1 message box, 2 classic, 3 detailed
  bool duplicate = false;
  DialogDecisions decisions;
  StringList customData;
  bool guiThreadBlocked = false;  // a fatal signal stopped the GUI thread
  bool reportSaved = false;       // this report is in the log file
  bool bugClosedShown = false;    // a bug tracker told the user the bug is closed
  // What sending keeps from the capture to the end of processing (the
  // screenshot, its files); shared by a copy that sends in the background.
  std::shared_ptr<void> sending;
  ScreenState screen;  // read before processing started
};

// The facts plus what belongs to the raising moment only: the exception
// object, the stopped threads and the way back to the raising thread.
struct ProcessingContext : ProcessingFacts {
  CaughtException &exception;
  std::vector<StoppedThread> otherThreads;  // registers and calls of the other threads
  // Runs a step on the raising thread (the GUI thread when it raised) and
  // waits for it; rethrows what the step threw.
  std::function<void(const std::function<void()> &)> runOnRaisingThread;

  explicit ProcessingContext(CaughtException &e) : exception(e) {}
  // The facts of `from` for the exception `e`.
  ProcessingContext(CaughtException &e, const ProcessingContext &from);
  std::string dialogMessage() const;
  // Runs the step through runOnRaisingThread when it is set, else here.
  void onRaisingThread(const std::function<void()> &step);
};

}  // namespace crashnote
