/*
 * Derives what a dialog offers from a DialogRequest's options: message texts by slot, dialog
 * flags, whether sending, screenshots and termination are offered, the displayed message and a
 * loose e-mail check.
 */
#include "src/crashreport/dialogs/dialog_rules.h"

namespace crashnote::dialogs {

QString messageText(const DialogRequest &request, int slot) {
  return QString::fromStdString(request.options.messageTexts[static_cast<std::size_t>(slot)]);
}

bool hasFlag(const DialogRequest &request, std::uint16_t dialogFlag) {
  return (request.options.dialogFlags & dialogFlag) != 0;
}

bool sendingPossible(const DialogRequest &request) {
  const OptionValues &o = request.options;
  // Sending needs an e-mail or web mode, a non-duplicate exception and the user-may-send flag.
  return (o.emailMode != 0 || o.webMode != 0) && !request.duplicate && hasFlag(request, dialogFlag::userMaySend);
}

bool screenshotOffered(const DialogRequest &request) {
  return hasFlag(request, dialogFlag::screenshotBox) && (request.options.sendFlags & sendFlagScreenshot) &&
         sendingPossible(request);
}

bool terminateOffered(const DialogRequest &request) {
  // Example: a threshold of 2 offers termination from the third exception on, since the count
  // includes the current one.
  return request.options.terminateChoice != 0 && request.exceptionCount > request.options.terminateThreshold;
}

bool terminateEndsProgram(const DialogRequest &request) { return request.options.terminateChoice == 1; }

QString shownMessage(const DialogRequest &request) {
  QString text = QString::fromStdString(request.message);
  for (QChar &c : text)
    if (c.unicode() < 32 && c != QLatin1Char('\r') && c != QLatin1Char('\n')) c = QLatin1Char(' ');
  return text;
}

bool isValidEmail(const QString &trimmedAddress) {
  // Only checks that an '@' and a '.' appear somewhere in the text.
  return trimmedAddress.contains(QLatin1Char('@')) && trimmedAddress.contains(QLatin1Char('.'));
}

}  // namespace crashnote::dialogs
