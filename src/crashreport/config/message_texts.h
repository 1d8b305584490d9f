#pragma once

// The reporter's numbered message texts: captions, labels and messages.
// Each slot has a group and a name (as the option editor lists them) and a
// default; the options may replace any text.

#include <array>
#include <string>

namespace crashnote {

inline constexpr int kMessageTextCount = 158;
using MessageTexts = std::array<std::string, kMessageTextCount>;

struct MessageTextSlot {
  const char *group;
  const char *name;
  const char *defaultText;
};

// Slots named by the code that shows them.
enum MessageSlot : int {
  msgInformation = 0,
  msgQuestion = 1,
  msgError = 2,
  msgDialogCaption = 3,
  msgErrorOccurred = 4,
  msgGeneralCaption = 5,
  msgGeneralHeader = 6,
  msgCallStackCaption = 7,
  msgCallStackHeader = 8,
  msgModulesCaption = 9,
  msgModulesHeader = 10,
  msgProcessesCaption = 11,
  msgProcessesHeader = 12,
  msgAssemblerCaption = 13,
  msgAssemblerHeader = 14,
  msgCpuCaption = 15,
  msgCpuHeader = 16,
  msgOkButton = 17,
  msgTerminateButton = 18,
  msgRestartButton = 19,
  msgDetailsButton = 20,
  msgCustomButton = 21,
  msgSendBox = 22,
  msgScreenshotBox = 23,
  msgCopyBox = 24,
  msgSupportLink = 25,
  msgClassicError = 26,
  msgClassicRestart = 27,
  msgClassicTerminate = 28,
  msgClassicPlease = 29,
  msgClassicDetails = 30,
  msgClassicToSee = 31,
  msgClassicClickHere = 32,
  msgClassicHowToReproduce = 33,
  msgClassicEmail = 34,
  msgClassicSend = 35,
  msgClassicDontSend = 36,
  msgEmailLabel = 58,
  msgSendCaption = 110,
  msgSendMessage = 111,
  msgSendResolving = 112,
  msgSendDisconnected = 122,
  msgRequestCaption = 123,
  msgRequestPrompt = 124,
  msgRequestOk = 125,
  msgRegisters = 141,
  msgSendSuccess = 144,
  msgSendFailure = 145,
  msgBugClosed = 146,
  msgLeakCaption = 105,
  msgLeakSize = 108,
  msgLeakCount = 109,
  msgMultiFree = 154,
  msgMemoryOverrun = 155,
  msgFrozen = 156,
  msgInvalidEmail = 157,
};

const std::array<MessageTextSlot, kMessageTextCount> &messageTextSlots();
const MessageTexts &defaultMessageTexts();

}  // namespace crashnote
