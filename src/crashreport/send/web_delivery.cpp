#include "src/crashreport/send/web_delivery.h"

#include "src/crashreport/processing/event_dispatch.h"
#include "src/crashreport/send/delivery_events.h"
#include "src/crashreport/send/delivery_warning.h"
#include "src/crashreport/send/trackers/tracker_delivery.h"
#include "src/crashreport/send/web/session_settings.h"
#include "src/crashreport/send/web/uploads.h"

namespace crashnote::send {

namespace {

using web::UploadStage;

// The send window's texts for connecting, connected and sending, in the
// order of the upload's stages.
constexpr int kConnectingText = 114;

// The send window's text and bar, changed only when they change: a large
// package has thousands of chunks.
web::UploadProgress shownIn(dialogs::SendProgress &progress) {
  return [&progress, shownStage = -1, shownPercent = -1](UploadStage stage, std::uint64_t total,
                                                         std::uint64_t done) mutable {
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (static_cast<int>(stage) != shownStage) {
      shownStage = static_cast<int>(stage);
      progress.step(kConnectingText + shownStage);
      shownPercent = -1;
    }
    if (stage != UploadStage::connected && percent != shownPercent) {
      shownPercent = percent;
      progress.percent(percent);
    }
  };
}

bool succeeded(ProcessingContext &ctx, const dialogs::SendProgress &progress, const web::UploadOutcome &outcome,
               TCrashNoteErrorCode code, const std::string &protocol) {
  if (outcome.result == 0) return true;
  reportDeliveryWarning(ctx, progress, code, web::uploadWarning(protocol, outcome));
  return false;
}

// The options are read afresh for each attempt: a handler of the error
// event may have changed them before it asked for another.
bool attempt(ProcessingContext &ctx, const std::vector<QString> &attachments, const ShownName &shownName,
             dialogs::SendProgress &progress) {
  const OptionValues &o = ctx.options;
  std::vector<web::UploadFile> files;
  for (const QString &path : attachments) files.push_back({path, shownName(path)});
  const web::UploadTarget target{web::uploadAddress(o), web::sessionSettingsFor(o), shownIn(progress)};
  switch (o.webMode) {
    case 1:
    case 2: {
      StringList webFields;
      ctx.onRaisingThread([&] { dispatchCustomWebFields(ctx.record, webFields); });
      const bool secure = o.webMode == 2;
      return succeeded(ctx, progress, web::uploadByHttp(target, secure, webFields, files),
                       secure ? eeWebHTTPSError : eeWebHTTPError, secure ? "HTTPS" : "HTTP");
    }
    case 3: return succeeded(ctx, progress, web::uploadByFtp(target, files), eeWebFTPError, "FTP");
    case 4:
    case 5:
    case 6: return sendToTracker(ctx, attachments, progress);
    default: return false;
  }
}

}  // namespace

bool sendByWeb(ProcessingContext &ctx, const std::vector<QString> &attachments, const ShownName &shownName) {
  return withDeliveryEvents(ctx, atSendingWebMessage, atSentWebMessage, [&] {
    dialogs::SendProgress progress(ctx);
    return attempt(ctx, attachments, shownName, progress);
  });
}

}  // namespace crashnote::send
