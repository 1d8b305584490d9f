/*
 * Runs one sending of a report. It writes a copy of the report or log text, and on request its XML
 * export, into the sending's folder, then hands the packed attachments to the e-mail and web
 * deliveries. Every file it makes is listed in one vector that a scope guard deletes on any exit,
 * an exception included. Afterwards the option flags decide whether the report goes to the
 * clipboard, the outcome box is shown or the package is kept.
 */
#include "src/crashreport/send/report_sending.h"

#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/processing/processing_steps.h"
#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/log/log_entries.h"
#include "src/crashreport/report/log/own_file.h"
#include "src/crashreport/report/log/report_log.h"
#include "src/crashreport/report/log/xml_export.h"
#include "src/crashreport/send/email_delivery.h"
#include "src/crashreport/send/kept_packages.h"
#include "src/crashreport/send/package_step.h"
#include "src/crashreport/send/web_delivery.h"

#include <QFile>
#include <QFileInfo>

namespace crashnote::send {

namespace {

const QString kPackageName = QStringLiteral("BugReport.zip");
const QString kLogEnd = QStringLiteral("\r\n\r\n\r\n");

bool writeText(const QString &path, const QString &text) {
  return report::replaceOwnFile(path, [&](QIODevice &file) { return file.write(text.toUtf8()) >= 0; });
}

// The report, or with send flags bit 2 the whole log once the report is in it.
QString textToSend(const ProcessingContext &ctx, const QString &logFile) {
  if ((ctx.options.sendFlags & flags::sendWholeLog) && ctx.reportSaved) {
    QFile log;
    // Falls back to the report text when the log cannot be opened.
    if (report::openOwnFile(log, logFile)) return QString::fromUtf8(log.readAll());
  }
  return ctx.record.reportText;
}

// Removes the files a sending made, also when a step raised.
class Cleanup {
 public:
  explicit Cleanup(std::vector<QString> &files) : files_(files) {}
  ~Cleanup() {
    for (const QString &file : files_) QFile::remove(file);
  }

 private:
  // Holds a reference, not a copy, so files pushed into the vector after construction are removed
  // too.
  std::vector<QString> &files_;
};

}  // namespace

bool sendReport(ProcessingContext &ctx, const TemporaryFolder &folder) {
  const OptionValues &o = ctx.options;
  ProcessingSteps services = processingSteps();
  clearLastWarning();
  bool sent = true;
  const QString package = folder.filePath(kPackageName);
  TemporaryFiles files;
  std::vector<QString> made{package};
  Cleanup cleanup(made);

  const QString logFile = services.report->logFilePath(ctx);
  const QString text = textToSend(ctx, logFile);
  const QString logCopy = folder.filePath(QFileInfo(logFile).fileName());
  // The copy always ends with three CRLF pairs: "abc" becomes "abc\r\n\r\n\r\n", while text
  // already ending so is written unchanged. files.logCopy stays empty when the write fails.
  if (writeText(logCopy, text.endsWith(kLogEnd) ? text : text + kLogEnd)) files.logCopy = logCopy;
  made.push_back(logCopy);
  // This program serves no web pages: there is never a last one to attach.
  if (o.sendFlags & flags::sendXmlExport) {
    const QString xml = report::xmlExportFileName(logCopy, folder.path());
    const QStringList entries =
        files.logCopy.isEmpty() ? report::splitLogText(text) : report::readLogEntries(files.logCopy);
    if (report::writeXmlExport(entries, xml)) files.xmlExport = xml;
    made.push_back(xml);
  }
  if (QFileInfo(folder.filePath(kScreenshotName)).isFile()) files.screenshot = folder.filePath(kScreenshotName);

  const ShownName shownName = [&ctx](const QString &path) { return shownNameOf(ctx, path); };
  std::vector<QString> attachments;
  if (o.emailMode != 0) {
    attachments = packageAttachments(ctx, files, true, package);
    sent = sendByEmail(ctx, {text, attachments, shownName});
  }
  if (o.webMode != 0) {
    // Web reuses the e-mail attachment list, unless there was no e-mail or the report went in its
    // body; then the list is rebuilt for the web.
    if (o.emailMode == 0 || o.reportInEmailBody) attachments = packageAttachments(ctx, files, false, package);
    // sendByWeb is called before sent is tested, so it runs even after an e-mail failure, and
    // either failure leaves sent false.
    sent = sendByWeb(ctx, attachments, shownName) && sent;
  }

  if (!sent && (o.threadFlags & flags::threadClipboardOnSendFailure))
    services.dialogs->copyToClipboard(ctx, ctx.record.reportText);
  if ((o.sendFlags & flags::sendOutcomeBox) && !ctx.bugClosedShown) services.dialogs->showSendOutcome(ctx, sent);
  if (!sent && (o.threadFlags & flags::threadKeepPackageOnSendFailure) && QFileInfo(package).isFile())
    keepPackage(package, QFileInfo(logFile).absolutePath(), shownName(package));
  return sent;
}

}  // namespace crashnote::send
