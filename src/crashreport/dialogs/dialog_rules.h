#pragma once

// The rules that decide what a dialog offers.

#include "src/crashreport/dialogs/dialog_request.h"

#include <QString>

namespace crashnote::dialogs {

namespace dialogFlag {
inline constexpr std::uint16_t sendChecked = 0x001;
inline constexpr std::uint16_t screenshotChecked = 0x002;
inline constexpr std::uint16_t copyBox = 0x004;
inline constexpr std::uint16_t details = 0x008;
inline constexpr std::uint16_t expanded = 0x010;
inline constexpr std::uint16_t alwaysOnTop = 0x020;
inline constexpr std::uint16_t userMaySend = 0x080;
inline constexpr std::uint16_t screenshotBox = 0x100;
inline constexpr std::uint16_t customButton = 0x200;
}  // namespace dialogFlag

inline constexpr std::uint8_t reportFlagAskSteps = 0x02;
inline constexpr std::uint8_t reportFlagTables = 0x10;
inline constexpr std::uint8_t reportFlagCpu = 0x20;
inline constexpr std::uint16_t sendFlagScreenshot = 0x10;
inline constexpr std::uint16_t sendFlagProgressWindow = 0x01;
inline constexpr std::uint16_t sendFlagBackground = 0x80;

QString messageText(const DialogRequest &request, int slot);
bool hasFlag(const DialogRequest &request, std::uint16_t dialogFlag);

// A delivery is configured, the report is new and the user may choose.
bool sendingPossible(const DialogRequest &request);
bool screenshotOffered(const DialogRequest &request);
// Shown once more exceptions than the threshold have been processed.
bool terminateOffered(const DialogRequest &request);
bool terminateEndsProgram(const DialogRequest &request);

// The exception's text as a dialog shows it: control characters other than
// line breaks become blanks.
QString shownMessage(const DialogRequest &request);

// An address the dialog accepts: it holds "@" and ".".
bool isValidEmail(const QString &trimmedAddress);

}  // namespace crashnote::dialogs
