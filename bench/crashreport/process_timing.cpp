/*
 * Times a child process by wall clock, from start to exit, and takes the median of a series of
 * such timings.
 */
#include "bench/crashreport/process_timing.h"

#include <algorithm>
#include <cstdio>
#include <QElapsedTimer>
#include <QProcess>

namespace crashnote::bench {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // With an even count the two middle values are averaged: {4, 1, 3, 2} sorts to 1 2 3 4, middle
  // is 2, giving (2 + 3) / 2 = 2.5.
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double timedRun(const QString &program, const QStringList &arguments) {
  QProcess process;
  QElapsedTimer timer;
  timer.start();
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
    return -1;
  }
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace crashnote::bench
