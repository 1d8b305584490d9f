#pragma once

// The two uploads of the report package: an HTTP or HTTPS form post, and
// FTP files. Both block until done; each runs one Internet session.

#include "src/crashreport/send/web/internet_session.h"
#include "src/crashreport/send/web/multipart_body.h"
#include "src/crashreport/send/web/upload_outcome.h"
#include "src/crashreport/send/web/web_address.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crashnote::send::web {

enum class UploadStage { connecting = 0, connected = 1, sending = 2 };
using UploadProgress = std::function<void(UploadStage stage, std::uint64_t total, std::uint64_t done)>;

struct UploadTarget {
  WebAddress address;  // host, path, port, user and password
  SessionSettings session;
  UploadProgress progress;
};

// Posts the web fields ("name=value") and the files that exist to the
// address's path. With no file in the list nothing is sent and the result
// is success.
UploadOutcome uploadByHttp(const UploadTarget &target, bool secure, const std::vector<std::string> &webFields,
                           const std::vector<UploadFile> &files);

// Stores each file that exists, in list order, as the address's path and
// the file name of its shown name. A file that cannot be stored ends the
// upload.
UploadOutcome uploadByFtp(const UploadTarget &target, const std::vector<UploadFile> &files);

}  // namespace crashnote::send::web
