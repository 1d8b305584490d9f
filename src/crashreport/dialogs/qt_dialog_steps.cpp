#include "src/crashreport/dialogs/qt_dialog_steps.h"

#include "src/crashreport/config/message_texts.h"
#include "src/crashreport/dialogs/dialog_process.h"
#include "src/crashreport/dialogs/dialog_session.h"
#include "src/crashreport/dialogs/processing_request.h"
#include "src/crashreport/dialogs/report_user_input.h"
#include "src/crashreport/dialogs/window_place.h"
#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/state/interception_state.h"

#include <QClipboard>
#include <QGuiApplication>

namespace crashnote::dialogs {

namespace {

QString q(const std::string &text) { return QString::fromStdString(text); }

// The e-mail address goes into item 3.3 and becomes the sender; the steps
// become the report's request section.
void applyUserTexts(ProcessingContext &ctx, const std::optional<std::string> &email,
                    const std::optional<std::string> &steps) {
  DialogDecisions &d = ctx.decisions;
  if (email) {
    d.userEmail = *email;
    ctx.options.senderAddress = *email;
    ctx.record.reportText = withItemValue(ctx.record.reportText, QStringLiteral("3.3"), q(*email));
  }
  if (steps && *steps != d.stepsToReproduce) {
    d.stepsToReproduce = *steps;
    const MessageTexts &texts = ctx.options.messageTexts;
    ctx.record.reportText =
        withRequestSection(ctx.record.reportText, q(texts[msgRequestCaption]), q(texts[msgCallStackHeader]), q(*steps));
  }
}

void applyOutcome(ProcessingContext &ctx, const DialogOutcome &outcome) {
  DialogDecisions &d = ctx.decisions;
  d.send = outcome.send;
  d.screenshot = outcome.screenshot;
  d.copyToClipboard = outcome.copy;
  d.terminate = outcome.terminate;
  d.detailedDialogShown = d.detailedDialogShown || outcome.detailedShown;
  applyUserTexts(ctx, outcome.email, outcome.steps);
}

// No window can be shown and nobody can answer: one line says why and where
// the report is, and the processing goes on as if the window had been closed.
void goOnWithoutWindow(ProcessingContext &ctx, const DialogProcessFailed &failure) {
  const std::string where = ctx.options.saveToLog
                                ? "the report is kept in " + processingSteps().report->logFilePath(ctx).toStdString()
                                : "the report follows on standard output";
  reportWarningText(eeShowError, std::string(failure.what()) + "; " + where);
  if (!ctx.options.saveToLog) DialogSteps().showDialog(ctx, MessageBoxKind);
  applyOutcome(ctx, DialogOutcome());
}

void showOrGoOn(ProcessingContext &ctx, const WindowPlace &place, const WireRequest &wire) {
  try {
    applyOutcome(ctx, place.show(wire));
  } catch (const DialogProcessFailed &failure) {
    goOnWithoutWindow(ctx, failure);
  }
}

// A box of the sending; when it cannot be shown nothing more can tell the
// user, so the warning says so and sending goes on.
void showNotice(ProcessingContext &ctx, const WireRequest &wire) {
  try {
    WindowPlace(ctx).show(wire);
  } catch (const DialogNotShown &failure) {
    // Also a dialog process that failed.
    reportWarningText(eeShowError, failure.what());
  }
}

}  // namespace

void QtDialogSteps::showDialog(ProcessingContext &ctx, std::uint8_t kind) {
  if (!processingSteps().host->hasGui()) {
    DialogSteps::showDialog(ctx, kind);
    return;
  }
  const WindowPlace place(ctx);
  WireRequest wire{DialogOperation::Dialog, dialogRequestFor(ctx, kind), {}};
  try {
    showOrGoOn(ctx, place, wire);
  } catch (const DialogNotShown &) {
    reportWarningText(eeShowError, "Cannot show the DialogBox window.");
    if (kind == MessageBoxKind) throw;
    wire.request.kind = MessageBoxKind;
    showOrGoOn(ctx, place, wire);
  }
}

void QtDialogSteps::requestStepsToReproduce(ProcessingContext &ctx) {
  const WindowPlace place(ctx);
  const WireRequest wire{DialogOperation::StepsRequest, dialogRequestFor(ctx, 0), ctx.decisions.stepsToReproduce};
  try {
    applyUserTexts(ctx, std::nullopt, place.show(wire).steps);
  } catch (const DialogNotShown &failure) {
    // The report is kept without the steps rather than not at all.
    reportWarningText(eeShowError, failure.what());
  }
}

void QtDialogSteps::copyToClipboard(ProcessingContext &ctx, const QString &text) {
  // The clipboard belongs to this process; with the GUI thread stopped
  // there is nothing to hold it.
  const WindowPlace place(ctx);
  if (!place.runHere([&] { QGuiApplication::clipboard()->setText(text); }))
    reportWarningText(eeShowError, "Cannot copy the report to the clipboard.");
}

void QtDialogSteps::showSendOutcome(ProcessingContext &ctx, bool sent) {
  if (!processingSteps().host->hasGui()) {
    DialogSteps::showSendOutcome(ctx, sent);
    return;
  }
  WireRequest wire{DialogOperation::SendOutcome, dialogRequestFor(ctx, MessageBoxKind), {}};
  wire.request.send = sent;
  showNotice(ctx, wire);
}

void QtDialogSteps::showDeliveryError(ProcessingContext &ctx, const std::string &message) {
  if (!processingSteps().host->hasGui()) return;
  WireRequest wire{DialogOperation::DeliveryError, dialogRequestFor(ctx, MessageBoxKind), {}};
  wire.request.message = message;
  showNotice(ctx, wire);
}

void QtDialogSteps::showBugClosed(ProcessingContext &ctx) {
  if (!processingSteps().host->hasGui()) {
    DialogSteps::showBugClosed(ctx);
    return;
  }
  showNotice(ctx, {DialogOperation::BugClosed, dialogRequestFor(ctx, MessageBoxKind), {}});
}

void installDialogs() {
  // The reporter's own memory, never one of the program's leaks.
  InsideReporter inside;
  ProcessingSteps steps = processingSteps();
  steps.dialogs = std::make_shared<QtDialogSteps>();
  setProcessingSteps(std::move(steps));
}

}  // namespace crashnote::dialogs
