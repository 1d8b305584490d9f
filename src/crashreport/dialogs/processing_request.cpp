/*
 * Builds the DialogRequest for one processing from its context. It copies the active options,
 * expanding environment references in the message texts and the support page, and takes the
 * report, the message, the processed-exception count and the current send and screenshot decisions
 * as presets. The settings path comes from the program's file name.
 */
#include "src/crashreport/dialogs/processing_request.h"

#include "src/crashreport/dialogs/dialog_settings.h"
#include "src/crashreport/modules/module_record.h"
#include "src/crashreport/processing/environment.h"
#include "src/crashreport/processing/processing.h"
#include "src/crashreport/state/reporter_state.h"

namespace crashnote::dialogs {

namespace {

std::string programPath() {
  auto program = Reporter::instance().programRecord();
  // Without a program record, /proc/self/exe stands for the program when choosing the per-program
  // fallback place.
  return program ? program->fileName : std::string("/proc/self/exe");
}

}  // namespace

DialogRequest dialogRequestFor(const ProcessingContext &ctx, std::uint8_t kind) {
  DialogRequest r;
  r.kind = kind;
  r.options = ctx.options;
  for (std::string &text : r.options.messageTexts) text = expandEnvironment(text);
  r.options.supportPage = expandEnvironment(r.options.supportPage);
  r.reportText = ctx.record.reportText;
  r.message = ctx.dialogMessage();
  r.exceptionCount = processedExceptionCount();
  r.duplicate = ctx.duplicate;
  r.send = ctx.decisions.send;
  r.screenshot = ctx.decisions.screenshot;
  r.settingsPath = dialogSettingsFileName(QString::fromStdString(programPath())).toStdString();
  return r;
}

}  // namespace crashnote::dialogs
