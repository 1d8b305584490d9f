#include "src/crashreport/send/web_upload.h"

#include "src/crashreport/processing/internal_failure.h"

namespace crashnote::send {

bool sendByWeb(ProcessingContext &, const std::vector<QString> &, const ShownName &) {
  // The web client comes with its own change; until then nothing is sent.
  reportWarningText(eeWebHTTPError, "Web delivery is not available in this version.");
  return false;
}

}  // namespace crashnote::send
