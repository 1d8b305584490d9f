// One report with a 1 MB attachment sent over SMTP to a local aiosmtpd
// server, side by side with `curl smtp://... -T message` sending the same
// message text to the same server: each as a process of its own, in
// alternating rounds, and our sending in this process alone.
//
//   crashnote_smtp_benchmark [rounds]
//   crashnote_smtp_benchmark --send <port> <attachment>   one sending, for the timing
#include "bench/crashreport/process_timing.h"
#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/send/smtp/message_layout.h"
#include "src/crashreport/send/smtp/sender_name.h"
#include "src/crashreport/send/smtp/smtp.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <vector>

using namespace crashnote;
using namespace crashnote::send;

using crashnote::bench::median;
using crashnote::bench::timedRun;

namespace {

constexpr const char *kSender = "crashnote@farmacia.test";
constexpr const char *kRecipient = "suporte@farmacia.test";

// Shared by sendOnce and the text written for curl, so both send the same subject, body and
// attachment; the shown name is the file's base name.
EmailMessage reportMessage(const QString &attachment) {
  return {
      kRecipient, "Erro no Cadastro de Embalagens", "Veja o relatório anexo.", {attachment}, [](const QString &path) {
        return QFileInfo(path).fileName();
      }};
}

// Each call builds a fresh context and options, so no round carries state from an earlier one.
bool sendOnce(int port, const QString &attachment) {
  CaughtException exception;
  ProcessingContext ctx(exception);
  ctx.options.emailMode = 2;
  ctx.options.sendFlags = 0;
  ctx.options.senderAddress = kSender;
  ctx.options.smtpHost = "127.0.0.1";
  ctx.options.smtpPort = std::uint16_t(port);
  ctx.record.options = &ctx.options;
  return sendBySmtp(ctx, reportMessage(attachment), false);
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  // The mode run as a child by timedRun; exit code 0 means the message went through.
  if (arguments.size() == 4 && arguments[1] == "--send") return sendOnce(arguments[2].toInt(), arguments[3]) ? 0 : 1;
  // toInt gives 0 for non-numeric text, so std::max makes "0" or "x" into one round; nothing given
  // means 9.
  const int rounds = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 9;

  QTemporaryDir folder;
  QProcess server;
  server.start(CRASHNOTE_PYTHON3, {CRASHNOTE_SMTP_SERVER_SCRIPT, "plain", folder.filePath(".")});
  // Waits until the server has printed a whole line, giving up after 15 s with no output.
  while (!server.canReadLine() && server.waitForReadyRead(15000)) {
  }
  if (!server.canReadLine()) {
    std::fprintf(stderr, "The SMTP server did not start: %s\n", server.readAllStandardError().constData());
    return 1;
  }
  // Takes everything after the first space of that line: "x 8025" gives 8025.
  const int port = QString::fromLatin1(server.readLine()).section(' ', 1).trimmed().toInt();

  const QString attachment = folder.filePath("BugReport.zip");
  QFile file(attachment);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  QByteArray bytes(1 << 20, '\0');
  // The fixed seed gives the same 1 MiB every run; 1 << 20 bytes are filled as 262144 32-bit
  // words.
  QRandomGenerator(20261213).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
  file.write(bytes);
  file.close();
  // The same text for curl, which adds the terminating "." itself.
  const EmailMessage message = reportMessage(attachment);
  const std::string text =
      smtp::messageText({QDateTime::currentDateTime(), smtp::fromValue(kSender, smtp::senderDisplayName()),
                         message.subject, kRecipient, 1},
                        message.body, message.attachments, message.shownName);
  const QString messageFile = folder.filePath("message.eml");
  QFile out(messageFile);
  if (!out.open(QIODevice::WriteOnly)) return 1;
  out.write(text.data(), qint64(text.size()));
  out.close();
  const QString url = QStringLiteral("smtp://127.0.0.1:%1").arg(port);

  std::vector<double> inProcess, ourRuns, curlRuns, ratios;
  // Each round times the in-process sending, then our process, then curl, so drift over time hits
  // both sides alike.
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
    QElapsedTimer timer;
    timer.start();
    if (!sendOnce(port, attachment)) return 1;
    const double alone = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double ours = timedRun(application.applicationFilePath(), {"--send", QString::number(port), attachment});
    const double theirs =
        timedRun("curl", {"-s", url, "--mail-from", kSender, "--mail-rcpt", kRecipient, "-T", messageFile});
    if (ours < 0 || theirs < 0) return 1;
    if (round == 0) continue;
    inProcess.push_back(alone);
    ourRuns.push_back(ours);
    curlRuns.push_back(theirs);
    // The median of per-round ratios can differ from the ratio of the two medians, so the target
    // is judged on the former.
    ratios.push_back(ours / theirs);
  }
  // Closes the server's input and waits up to 5 s for it to end.
  server.closeWriteChannel();
  server.waitForFinished(5000);

  std::printf(
      "one message of %zu bytes (1 MiB attachment) to aiosmtpd on 127.0.0.1, %d rounds after one warm-up (medians)\n",
      text.size(), rounds);
  std::printf("%-28s %12s %12s %8s\n", "", "ours", "curl", "ratio");
  std::printf("%-28s %12.1f %12.1f %8.2f\n", "whole process, ms", median(ourRuns), median(curlRuns), median(ratios));
  std::printf("%-28s %12.1f\n", "sending in this process, ms", median(inProcess));
  std::printf("target: time ratio <= 1.5: %s\n", median(ratios) <= 1.5 ? "met" : "NOT met");
  return 0;
}
