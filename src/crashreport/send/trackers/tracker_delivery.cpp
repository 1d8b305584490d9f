/*
 * Chooses the tracker's dialogue by web mode, runs it with a connection that drives the progress
 * window, and turns its result into either a warning or a finished send. Only the first attachment
 * is sent. A closed entry still counts as delivered, and its dialog is shown only when the
 * progress window was open.
 */
#include "src/crashreport/send/trackers/tracker_delivery.h"

#include "src/crashreport/processing/processing_steps.h"
#include "src/crashreport/send/delivery_warning.h"
#include "src/crashreport/send/trackers/bugzilla_send_report.h"
#include "src/crashreport/send/trackers/fogbugz_send_report.h"
#include "src/crashreport/send/trackers/mantis_send_report.h"
#include "src/crashreport/send/trackers/progress_connection.h"
#include "src/crashreport/send/web/session_settings.h"

namespace crashnote::send {

namespace {

using namespace trackers;

// The message text of each failing result, from 2 on.
constexpr int kResultTexts[] = {147, 148, 150, 149, 151, 152};

ConnectionSettings connectionSettings(const OptionValues &options) {
  ConnectionSettings settings{web::trackerAddress(options), web::sessionSettingsFor(options)};
  // A proxy without a port gets port 8080.
  if (settings.session.proxy.port == 0) settings.session.proxy.port = 8080;
  return settings;
}

std::unique_ptr<THTTPSendReport> reportFor(std::uint8_t webMode, const ConnectionSettings &settings,
                                           TrackerInput input) {
  switch (webMode) {
    // Modes 4 and 5 pick Bugzilla and FogBugz; any other mode runs the Mantis dialogue.
    case 4: return std::make_unique<THTTPBugzillaSendReport>(settings, std::move(input));
    case 5: return std::make_unique<THTTPFogBugzSendReport>(settings, std::move(input));
    default: return std::make_unique<THTTPMantisSendReport>(settings, std::move(input));
  }
}

}  // namespace

bool sendToTracker(ProcessingContext &ctx, const std::vector<QString> &attachments, dialogs::SendProgress &progress) {
  TrackerInput input{trackerValues(ctx), trackerOptions(ctx.options),
                     attachments.empty() ? QString() : attachments.front()};
  const std::unique_ptr<THTTPSendReport> report =
      reportFor(ctx.options.webMode, connectionSettings(ctx.options), std::move(input));
  // The lambda holds the progress window by reference, so the window must outlive send().
  report->setConnectionClass([&progress](const ConnectionSettings &settings) {
    return std::make_unique<THTTPConnection>(settings, progress);
  });
  const int result = report->send();
  if (result != trDone && result != trClosed) {
    // While the send window is still open, so that its "Error." box shows.
    const int slot = result >= trUnknown && result <= trModify ? kResultTexts[result - trUnknown] : 147;
    reportDeliveryWarning(ctx, progress, eeWebTrakerError, ctx.options.messageTexts[slot]);
    return false;
  }
  // This is read before close(), so that the bug-closed dialog shows only after a window that was
  // visible.
  const bool windowShown = progress.isOpen();
  progress.close();
  if (result == trClosed && windowShown) {
    processingSteps().dialogs->showBugClosed(ctx);
    ctx.bugClosedShown = true;
  }
  return true;
}

}  // namespace crashnote::send
