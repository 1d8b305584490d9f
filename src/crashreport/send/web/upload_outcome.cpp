/*
 * Turns what a curl request ended with into an UploadOutcome and a warning text. Client failures
 * go through the WinInet error mapping, answered requests are judged by their HTTP status, and
 * uploadWarning formats either kind.
 */
#include "src/crashreport/send/web/upload_outcome.h"

#include "src/crashreport/send/web/wininet_errors.h"

namespace crashnote::send::web {

namespace {

constexpr std::size_t kLastReplyLimit = 3000;

}  // namespace

std::string lastReply(const std::string &rawHeaders) {
  std::string_view text(rawHeaders);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  // Trailing CR and LF are dropped first, so the last line is the final non-empty one: "220
  // hi\r\n226 ok\r\n" gives "226 ok". Text without a newline is kept whole, up to the limit.
  const std::size_t lineStart = text.find_last_of('\n');
  if (lineStart != std::string_view::npos) text.remove_prefix(lineStart + 1);
  return std::string(text.substr(0, kLastReplyLimit));
}

UploadOutcome failedRequest(const Response &response, const std::string &reply) {
  const InternetError error = internetErrorFor(response.errorCode, response.errorText);
  // The server's reply takes precedence over the mapped description; only an empty reply falls
  // back to it.
  return {error.code, reply.empty() ? error.description : reply};
}

UploadOutcome answeredRequest(const Response &response) {
  // A status that did not parse as a number is checked before 200 and is reported as
  // kStatusNotANumber with no text.
  if (!response.statusIsNumber) return {kStatusNotANumber, {}};
  if (response.status == 200) return {};
  return {static_cast<int>(response.status), response.statusText};
}

std::string uploadWarning(const std::string &protocol, const UploadOutcome &outcome) {
  std::string warning = protocol + " error code: " + std::to_string(outcome.result);
  if (!outcome.responseText.empty()) warning += " (" + outcome.responseText + ")";
  return warning;
}

}  // namespace crashnote::send::web
