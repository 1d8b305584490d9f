// Runs the register's start-up and its floor side by side, many times each,
// on a demo database, and prints the median times and their ratio.
#include "tools/demo/demo_folder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

namespace {

// Nanoseconds on the same system-wide monotonic clock the children print, so readings subtract
// across processes.
long long monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from starting the process to the moment it reported its window shown.
double timeToShown(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  // Read just before start, so the span covers process creation up to the window showing.
  const long long started = monotonicNow();
  process.start(program, arguments);
  // A child still running after 60 seconds, or exiting non-zero, aborts the whole bench.
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
  // The trimmed output is read as one integer; a 250000000 ns difference becomes 250.0 ms.
  const long long shown = process.readAllStandardOutput().trimmed().toLongLong();
  return double(shown - started) / 1e6;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Takes index size/2 after sorting: index 10 of 21 values, or the upper middle for an even
  // count; the vector must not be empty, so runs must be at least 1.
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // The first argument sets the run count, 21 by default.
  const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 21;
  const QString here = QCoreApplication::applicationDirPath();

  QTemporaryDir folder;
  demo::createDemoFolder(folder.path());
  QFile ini(folder.filePath(QStringLiteral("VELDORIN.INI")));
  if (!ini.open(QIODevice::WriteOnly)) qFatal("cannot write VELDORIN.INI");
  ini.write("IP DO SERVIDOR CENTRAL.........................: \r\n");
  ini.close();

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VELDORIN_DIR"), folder.path());
  // Offscreen lets the children create and show windows without a display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

  const QString floorProgram = here + QStringLiteral("/startup_floor");
  const QString database = demo::centralDatabasePath(folder.path());
  std::vector<double> program, floor, floorWithFixedWork;
  for (int i = 0; i < runs; ++i) {  // alternate, so that all meet the same machine
    // The register gets the demo folder with a trailing slash; both floor runs get the central
    // database path.
    program.push_back(timeToShown(here + QStringLiteral("/startup_program"), {folder.path() + u'/'}, environment));
    floor.push_back(timeToShown(floorProgram, {database}, environment));
    floorWithFixedWork.push_back(timeToShown(floorProgram, {database, QStringLiteral("--fixed-work")}, environment));
  }
  const double programMs = median(program), floorMs = median(floor), fixedMs = median(floorWithFixedWork);
  std::printf("start-up to login panel shown (median of %d runs)\n", runs);
  std::printf("  register:              %8.1f ms\n", programMs);
  // Above 1 the register is slower than the floor, e.g. 120 ms over 100 ms gives 1.20.
  std::printf("  floor:                 %8.1f ms  ratio %.2f (goal: at most 1.20)\n", floorMs, programMs / floorMs);
  std::printf("    bare Qt window + two raw attaches\n");
  std::printf("  floor with fixed work: %8.1f ms  ratio %.2f\n", fixedMs, programMs / fixedMs);
  std::printf("    the same + a text label (font loading) + the packaging list read raw\n");
  return 0;
}
