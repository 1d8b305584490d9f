/*
 * Keeps one process-wide set of processing steps, copied out and replaced under a mutex, and
 * supplies the default dialog steps, which write their texts to standard output instead of showing
 * windows. It also defines the context's copying constructor and its two small helpers.
 */
#include "src/crashreport/processing/processing_steps.h"

#include "src/crashreport/config/message_texts.h"
#include "src/crashreport/state/interception_state.h"

#include <cstdio>
#include <mutex>

namespace crashnote {

namespace {
std::mutex stepsMutex;
// A function-local static, so the default set is built on first use; every read and write of it
// goes through stepsMutex.
ProcessingSteps &currentSteps() {
  static ProcessingSteps steps;
  return steps;
}
}  // namespace

ProcessingContext::ProcessingContext(CaughtException &e, const ProcessingContext &from)
    : ProcessingFacts(from), exception(e) {
  // The copied facts still point at the source's exception and options; repointing keeps this
  // record on this context's own members.
  record.exception = &exception;
  record.options = &options;
}

std::string ProcessingContext::dialogMessage() const {
  // A filter's message wins; with none, the exception's message, or an empty text when it has
  // none.
  return customMessage.empty() ? exception.message.value_or("") : customMessage;
}

void ProcessingContext::onRaisingThread(const std::function<void()> &step) {
  if (runOnRaisingThread)
    runOnRaisingThread(step);
  else
    step();
}

void DialogSteps::showDialog(ProcessingContext &context, std::uint8_t) {
  const std::string &intro = context.options.messageTexts[msgErrorOccurred];
  const std::string text = intro + "\r\n\r\n" + context.record.reportText.toStdString();
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

namespace {
void writeMessageText(const ProcessingContext &context, int slot) {
  const std::string text = context.options.messageTexts[slot] + "\r\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
}  // namespace

void DialogSteps::showSendOutcome(ProcessingContext &context, bool sent) {
  writeMessageText(context, sent ? msgSendSuccess : msgSendFailure);
}

void DialogSteps::showBugClosed(ProcessingContext &context) { writeMessageText(context, msgBugClosed); }

ProcessingSteps processingSteps() {
  // The reporter's own memory, never one of the program's leaks.
  InsideReporter inside;
  std::lock_guard lock(stepsMutex);
  // Returns a copy whose shared_ptr members share the step objects, so a caller keeps them alive
  // even if setProcessingSteps replaces the set meanwhile.
  return currentSteps();
}

void setProcessingSteps(ProcessingSteps steps) {
  InsideReporter inside;
  std::lock_guard lock(stepsMutex);
  currentSteps() = std::move(steps);
}

}  // namespace crashnote
