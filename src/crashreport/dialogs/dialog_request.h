#pragma once

// What one dialog shows and what the user decided in it. Plain data, so
// that a dialog can be shown in this process or in the dialog process.

#include "src/crashreport/config/option_values.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <QString>
#include <string>

namespace crashnote::dialogs {

enum DialogKind : std::uint8_t { MessageBoxKind = 1, ClassicKind = 2, DetailedKind = 3 };

struct DialogRequest {
  std::uint8_t kind = ClassicKind;
  OptionValues options;  // texts already expanded
  QString reportText;
  std::string message;               // the exception's dialog text
  std::uint32_t exceptionCount = 0;  // processed since the program started, this one included
  bool duplicate = false;
  bool send = false;  // the choices as preset before the dialog
  bool screenshot = false;
  std::string settingsPath;  // "CrashNote.ini"
};

struct DialogOutcome {
  bool send = false;
  bool screenshot = false;
  bool copy = false;
  bool terminate = false;
  std::optional<std::string> email;  // a valid address typed in the classic dialog
  std::optional<std::string> steps;  // the steps to reproduce, trimmed
  bool detailedShown = false;
};

// Runs the custom button's event; returns whether the dialog shall close.
using CustomButtonHandler = std::function<bool()>;

}  // namespace crashnote::dialogs
