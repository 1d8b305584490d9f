// The HTTP upload of a large package side by side with `curl -F
// cn_upload_file_0=@package` posting the same file to the same local web
// server (the upload tests' fixture), as a process of each in alternating
// rounds; and the time of our upload alone, in process.
//
//   crashnote_web_upload_benchmark [megabytes [rounds]]
//   crashnote_web_upload_benchmark --upload <url> <file>   one upload, for the timing
#include "bench/crashreport/process_timing.h"
#include "src/crashreport/send/web/uploads.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

using namespace crashnote::send::web;

using crashnote::bench::median;
using crashnote::bench::timedRun;

namespace {

int upload(const QString &url, const QString &file) {
  const QUrl parsed(url);
  UploadTarget target;
  target.address.host = parsed.host().toStdString();
  target.address.port = static_cast<std::uint32_t>(parsed.port(80));
  target.address.path = parsed.path().mid(1).toStdString();
  const UploadOutcome outcome = uploadByHttp(target, false, {}, {{file, "BugReport.zip"}});
  if (outcome.result != 0) std::fprintf(stderr, "%s\n", uploadWarning("HTTP", outcome).c_str());
  return outcome.result == 0 ? 0 : 1;
}

// The fixture server; it prints "PORT <n>" once it listens.
int startServer(QProcess &server, const QString &recordFolder) {
  server.start(QStringLiteral(CRASHNOTE_PYTHON3), {QStringLiteral(CRASHNOTE_HTTP_FIXTURE), "--record", recordFolder});
  while (!server.canReadLine() && server.waitForReadyRead(10000)) {
  }
  const QByteArray line = server.readLine().trimmed();
  return line.startsWith("PORT ") ? line.mid(5).toInt() : 0;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() == 4 && arguments[1] == "--upload") return upload(arguments[2], arguments[3]);

  const int megabytes = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 10;
  const int rounds = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 7;
  QTemporaryDir folder;
  const QString package = folder.filePath("BugReport.zip");
  {
    // Random bytes: a package is compressed already.
    QFile file(package);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    std::vector<quint32> block(1 << 18);
    for (int written = 0; written < megabytes; ++written) {
      QRandomGenerator::global()->fillRange(block.data(), block.size());
      file.write(reinterpret_cast<const char *>(block.data()), qint64(block.size() * sizeof(quint32)));
    }
  }
  QProcess server;
  const int port = startServer(server, folder.path());
  if (port == 0) {
    std::fprintf(stderr, "The web server did not start: %s\n", server.readAllStandardError().constData());
    return 1;
  }
  const QString url = QStringLiteral("http://127.0.0.1:%1/bench").arg(port);

  std::vector<double> inProcess, ourRuns, curlRuns, ratios;
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
    QElapsedTimer timer;
    timer.start();
    if (upload(url, package) != 0) return 1;
    const double alone = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double ours = timedRun(application.applicationFilePath(), {"--upload", url, package});
    const double theirs = timedRun("curl", {"-sS", "-o", "/dev/null", "-F", "cn_upload_file_0=@" + package, url});
    if (ours < 0 || theirs < 0) return 1;
    // The server keeps each body; only the last round's are needed.
    for (const QString &name : QDir(folder.path()).entryList({"*.body"}, QDir::Files))
      QFile::remove(folder.filePath(name));
    if (round == 0) continue;
    inProcess.push_back(alone);
    ourRuns.push_back(ours);
    curlRuns.push_back(theirs);
    ratios.push_back(ours / theirs);
  }
  server.terminate();
  server.waitForFinished(5000);

  std::printf("package: %d MB of random bytes, %d rounds after one warm-up (medians)\n", megabytes, rounds);
  std::printf("%-28s %12s %12s %8s\n", "", "ours", "curl -F", "ratio");
  std::printf("%-28s %12.1f %12.1f %8.2f\n", "whole upload process, ms", median(ourRuns), median(curlRuns),
              median(ratios));
  std::printf("%-28s %12.1f\n", "upload in process, ms", median(inProcess));
  std::printf("target: time ratio <= 1.2: %s\n", median(ratios) <= 1.2 ? "met" : "NOT met");
  return 0;
}
