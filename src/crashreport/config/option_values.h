/*
 * Holds every reporter option in one plain aggregate whose member initialisers are the defaults,
 * plus the bit values the reporter tests inside the flag options. A default-constructed
 * OptionValues is the full default configuration.
 */
#pragma once

// Every reporter option with its default.

#include "src/crashreport/config/exception_filter.h"
#include "src/crashreport/config/message_texts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace crashnote {

// The low 48 bits are set (0xFFFFFFFFFFFF), so every general section is on by default;
// generalCustomSection, bit 47, is the highest of them.
inline constexpr std::uint64_t kAllGeneralSections = (std::uint64_t(1) << 48) - 1;

struct OptionValues {
  bool active = true;
  bool freezeDetection = false;
  std::uint32_t freezeTimeout = 60;  // seconds
  std::uint8_t dialogKind = 2;       // 0 none, 1 message box, 2 classic, 3 detailed
  std::uint8_t firstDialogPage = 0;
  bool filtersOn = true;
  std::vector<TCrashNoteExceptionFilter> filters;
  bool saveToLog = true;
  std::int32_t logEntriesKept = 32;  // -1: no limit
  // 0x30 sets none of the report bits in flags (0x01, 0x02, 0x04), so reportNoDuplicates,
  // reportAskSteps and reportDeleteLogOnNewVersion are all off by default.
  std::uint8_t reportFlags = 0x30;
  std::uint64_t generalSectionMask = kAllGeneralSections;
  // 0x0F includes both stackOtherThreads (0x04) and stackOtherSystemThreads (0x08).
  std::uint8_t stackFlags = 0x0F;
  // 0x58 is 0x40 | 0x10 | 0x08: threadProcessSafeCall and threadUseProgramOptions are on, while
  // the three suspend bits and threadStandardHandlingAfter are off.
  std::uint16_t threadFlags = 0x58;
  std::uint8_t terminateChoice = 2;  // 1 end, 2 restart
  std::uint32_t terminateThreshold = 3;
  std::uint8_t crashRateOperation = 2;  // 0 none, 1 terminate, 2 restart
  std::uint32_t crashRateCount = 10;
  std::uint32_t crashRateMinutes = 1;
  std::uint16_t dialogFlags = 0x18F;
  std::uint32_t dialogAutoClose = 0;  // seconds, 0 never
  std::uint8_t emailMode = 0;
  std::uint8_t webMode = 0;
  // 0x51 contains sendScreenshot (0x10) but not sendScreenshotForegroundOnly (0x20).
  std::uint16_t sendFlags = 0x51;
  std::string senderAddress = "crashnote@localhost";
  std::string emailRecipients;
  std::string emailSubject;
  std::string emailBody;
  bool reportInEmailBody = false;
  std::string smtpHost;
  std::string smtpUser;
  std::string smtpPassword;
  std::uint16_t smtpPort = 25;
  std::string proxyHost;
  std::string proxyUser;
  std::string proxyPassword;
  std::uint16_t proxyPort = 8080;
  std::string webAddress;
  std::string webUser;
  std::string webPassword;
  std::uint32_t webPort = 0;
  std::string trackerUser;
  std::string trackerPassword;
  std::string trackerAssignee;
  std::string trackerProject;
  std::string trackerCategory;
  std::string trackerId;
  std::string zipPassword;
  std::string attachedFiles;
  std::string supportPage;
  std::string webPageTemplate =
      "<html>\r\n<head><title>Error</title></head>\r\n<body>\r\n<%HTML_TAG%>\r\n</body>\r\n</html>";
  std::string logFileName;
  std::string language = "English";
  MessageTexts messageTexts = defaultMessageTexts();

  // Defaulted, so it compares every member in declaration order, including the filter list and the
  // message texts.
  bool operator==(const OptionValues &) const = default;
};

// Bits of the flag options that the reporter itself tests.
namespace flags {
// Values repeat across options (0x04 is one bit in reportFlags and another in stackFlags), so each
// constant means something only when tested against the field its prefix names.
inline constexpr std::uint8_t reportNoDuplicates = 0x01;
inline constexpr std::uint8_t reportAskSteps = 0x02;
inline constexpr std::uint8_t reportDeleteLogOnNewVersion = 0x04;
inline constexpr std::uint8_t stackOtherThreads = 0x04;
inline constexpr std::uint8_t stackOtherSystemThreads = 0x08;
inline constexpr std::uint16_t threadSuspendOthers = 0x01;
inline constexpr std::uint16_t threadNeverSuspendMain = 0x02;
inline constexpr std::uint16_t threadSuspendSystemThreads = 0x04;
inline constexpr std::uint16_t threadUseProgramOptions = 0x08;
inline constexpr std::uint16_t threadProcessSafeCall = 0x40;
inline constexpr std::uint16_t threadStandardHandlingAfter = 0x80;
inline constexpr std::uint16_t sendScreenshot = 0x10;
inline constexpr std::uint16_t sendScreenshotForegroundOnly = 0x20;
inline constexpr std::uint64_t generalCustomSection = std::uint64_t(1) << 47;
}  // namespace flags

}  // namespace crashnote
