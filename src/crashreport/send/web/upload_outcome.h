#pragma once

// What an upload ends with, and the warning that tells it.

#include "src/crashreport/send/web/internet_session.h"

#include <string>

namespace crashnote::send::web {

// The Linux build links libcurl directly, so the result -1 ("library
// missing") that a client library loaded at run time could give never
// arises here.
struct UploadOutcome {
  int result = 0;  // 0 success, an HTTP status, or an Internet error code
  std::string responseText;
};

inline constexpr int kStatusNotANumber = 0x7FFFFFFF;

// The last line an FTP server sent (at most 3000 characters), as WinInet
// keeps it for the last response information.
std::string lastReply(const std::string &rawHeaders);

// A request that failed in the client: its Internet error code, with the
// server's last reply, else the code's description, as the response text.
UploadOutcome failedRequest(const Response &response, const std::string &reply);

// An answered HTTP request: 200 is success, a status that is no number
// 0x7FFFFFFF, any other the status with its text.
UploadOutcome answeredRequest(const Response &response);

// "<protocol> error code: <result>", and " (<response text>)" when there is
// one.
std::string uploadWarning(const std::string &protocol, const UploadOutcome &outcome);

}  // namespace crashnote::send::web
