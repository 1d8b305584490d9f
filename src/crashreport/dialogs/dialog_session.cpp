/*
 * Shows the reporter's windows on the calling thread and waits for the user. runDialog picks the
 * message box, the detailed dialog or the classic dialog from the request's kind, and runOperation
 * routes the other wire operations to the steps request and the notice boxes. Every window goes
 * through runWindow, which attaches a WindowBehaviour built from the request's auto-close and
 * always-on-top options, can centre the window, runs it modally and throws DialogNotShown when the
 * window was never painted. Outcomes start from the request's send and screenshot presets, so a
 * plain message box hands them back unchanged.
 */
#include "src/crashreport/dialogs/dialog_session.h"

#include "src/crashreport/dialogs/classic_dialog.h"
#include "src/crashreport/dialogs/detailed_dialog.h"
#include "src/crashreport/dialogs/dialog_rules.h"
#include "src/crashreport/dialogs/steps_request_dialog.h"
#include "src/crashreport/dialogs/window_behaviour.h"

#include <QApplication>
#include <QMessageBox>

namespace crashnote::dialogs {

namespace {

BehaviourOptions behaviourOptions(const DialogRequest &request) {
  // The auto-close setting comes from the options and always-on-top from the dialog flags, so
  // every window kind behaves the same.
  return {request.options.dialogAutoClose, hasFlag(request, dialogFlag::alwaysOnTop)};
}

// Runs a window modally with the common behaviour; throws when it was never painted.
void runWindow(QDialog &window, const DialogRequest &request, bool centre) {
  // notPainted is read after exec and the behaviour is deleted before the throw, so it is freed on
  // both paths.
  auto *behaviour = new WindowBehaviour(&window, behaviourOptions(request));
  if (centre) {
    // Laying the window out first gives the frame its final size, so the centre is computed from
    // the real size rather than a pre-layout one.
    window.adjustSize();
    QRect frame = window.frameGeometry();
    frame.moveCenter(WindowBehaviour::activeWorkArea().center());
    window.move(frame.topLeft());
  }
  window.exec();
  const bool failed = behaviour->notPainted();
  delete behaviour;
  if (failed) throw DialogNotShown();
}

// Only send and screenshot are preset; every other field keeps its default.
DialogOutcome presets(const DialogRequest &request) {
  DialogOutcome outcome;
  outcome.send = request.send;
  outcome.screenshot = request.screenshot;
  return outcome;
}

// A box with one OK button, on top of every window, centred.
void runNotice(const DialogRequest &request, QMessageBox::Icon icon, int captionSlot, const QString &text) {
  // A console program has a QCoreApplication that is not a QApplication, and no widget can be
  // created there.
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) throw DialogNotShown();
  QMessageBox box(icon, messageText(request, captionSlot), text, QMessageBox::Ok);
  // Application-modal and stays-on-top, so the notice is not hidden behind the program's own
  // windows.
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  runWindow(box, request, true);
}

void runMessageBox(const DialogRequest &request) {
  runNotice(request, QMessageBox::Critical, msgDialogCaption, shownMessage(request));
}

DialogOutcome runDetailed(const DialogRequest &request, DialogOutcome outcome, const CustomButtonHandler &customButton,
                          bool fromLink) {
  // The outcome passed in is either the presets or the classic dialog's choices, so choices made
  // before the link are kept.
  DetailedDialog dialog(request, std::move(outcome), customButton, fromLink);
  runWindow(dialog, request, false);
  return dialog.outcome();
}

}  // namespace

// The QApplication check comes before the beep and any widget, so a console host throws without
// side effects.
DialogOutcome runDialog(const DialogRequest &request, const CustomButtonHandler &customButton) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) throw DialogNotShown();
  if (request.kind == MessageBoxKind) {
    runMessageBox(request);
    return presets(request);
  }
  // Every kind except the message box reaches this beep.
  QApplication::beep();
  if (request.kind == DetailedKind) return runDetailed(request, presets(request), customButton, false);

  ClassicDialog classic(request, presets(request), customButton);
  runWindow(classic, request, true);
  // When the link was used, the classic dialog's outcome is carried into the detailed dialog,
  // which is told it was reached from the link.
  if (!classic.detailsRequested()) return classic.outcome();
  return runDetailed(request, classic.outcome(), customButton, true);
}

// For example, send true gives the information icon and msgSendSuccess; send false gives the error
// icon and msgSendFailure.
void runSendOutcome(const DialogRequest &request) {
  runNotice(request, request.send ? QMessageBox::Information : QMessageBox::Critical, msgInformation,
            messageText(request, request.send ? msgSendSuccess : msgSendFailure));
}

void runDeliveryError(const DialogRequest &request) {
  // The text is the request's message itself, not one of the configured message slots.
  runNotice(request, QMessageBox::Critical, msgError, QString::fromStdString(request.message));
}

void runBugClosed(const DialogRequest &request) {
  runNotice(request, QMessageBox::Information, msgInformation, messageText(request, msgBugClosed));
}

DialogOutcome runOperation(const WireRequest &wire, const CustomButtonHandler &customButton) {
  // The notice operations leave this default outcome; only the steps request and the dialog fill
  // it.
  DialogOutcome outcome;
  switch (wire.operation) {
    case DialogOperation::StepsRequest: outcome.steps = runStepsRequest(wire.request, wire.prefill); break;
    case DialogOperation::SendOutcome: runSendOutcome(wire.request); break;
    case DialogOperation::DeliveryError: runDeliveryError(wire.request); break;
    case DialogOperation::BugClosed: runBugClosed(wire.request); break;
    // Dialog and any operation value outside the listed ones both end here.
    default: outcome = runDialog(wire.request, customButton);
  }
  return outcome;
}

std::string runStepsRequest(const DialogRequest &request, const std::string &prefill) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) throw DialogNotShown();
  StepsRequestDialog dialog(request, QString::fromStdString(prefill));
  runWindow(dialog, request, true);
  return dialog.steps().toStdString();
}

}  // namespace crashnote::dialogs
