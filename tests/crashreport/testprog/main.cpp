// A small program for the crash reporter's tests: a Qt window with a
// TCrashNote component and worker threads that raise each kind of failure on
// request.
//
//   crashnote_testprog <where> <failure> [count]
//     where:   notify   raised in an event handler, reaches QApplication::notify
//              main     raised on the main thread outside the event loop, caught by nothing
//              thread   raised on a worker thread, caught by nothing
//              threads8 eight worker threads raising at once
//              freeze   the main window stops answering until a failure was processed,
//                       <count> seconds at most
//              busy     the same, while the main thread keeps retitling the window with
//                       real-time signals blocked, so that the reporter cannot stop it
//              library  the test library raises in an event handler (failure "notify"),
//                       or reports an exception it caught itself (failure "caught")
//              memory   a memory fault in an event handler: leak, multifree, overrun
//              locked   a worker thread fails while another holds the allocator's lock for good
//              libc     a fault inside the C library on a thread without source lines:
//                       strlen (reads an invalid address) or swab (writes one)
//     failure: runtime, database, abort, int, known, segv, fpe, ill, bus, sigterm,
//              free-corrupt, allocator-lock, loader (see hard_faults.h)
//
// Environment: CN_TEST_OPTIONS names an options file applied at start;
// CN_TEST_RESTART_LOG names a file recording each start (see startedAgain);
// CN_TEST_NESTED=1 raises inside the exception handler; CN_TEST_UNHANDLED=1
// leaves the exception to the standard handling; CN_TEST_COMPONENTS=2
// adds a second component; CN_TEST_EDIT=normal|password puts a focused line
// edit holding "hunter2" into the window; CN_TEST_SLOW_EXIT=<seconds> waits
// that long after the event loop ended; CN_TEST_PROGRAM_FILE=removed|not-executable
// does that to the program file right after the start, so that a restart cannot
// start it; CN_TEST_WATCHDOG=<seconds> bounds the report of a fatal signal;
// CN_TEST_AT_SHOWING=hang|fault never returns from the event before the
// dialog, or faults in it; CN_TEST_CUSTOM_KB=<n> adds n KiB of custom data
// to each report; CN_TEST_SHOW_AREA=1 prints "AREA <path> present|missing"
// for the shared memory area of the published options. A restarted instance
// writes the names of its variables that have a value to the restart log's
// name + ".env".
// Every processed exception prints one line
// "PROCESSED <handler> class=<c> message=<m> thread=<main|worker>" on stderr.

#include "src/crashreport/config/options_text.h"
#include "src/crashreport/crashnote.h"
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/interception/fatal_worker.h"
#include "src/crashreport/modules/module_options_ex.h"
#include "src/crashreport/qt/qt_integration.h"
#include "src/crashreport/send/send_steps.h"
#include "src/crashreport/state/reporter_state.h"
#include "tests/crashreport/testlib/testlib.h"
#include "tests/crashreport/testprog/failures.h"
#include "tests/crashreport/testprog/hard_faults.h"
#include "tests/crashreport/testprog/library_faults.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <pthread.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::uint64_t mainThread = 0;
std::atomic<bool> processedOne{false};

class TestApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject *receiver, QEvent *event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      crashnote::qt::handleNotifyException();
      return false;
    }
  }
};

// Straight to the descriptor: a failure may have left stderr's stream locked.
void printProcessed(const char *handler, crashnote::TCrashNoteExceptionRecord &record) {
  const auto *e = record.exception;
  ::dprintf(STDERR_FILENO, "PROCESSED %s class=%s message=%s thread=%s\n", handler, e->className.c_str(),
            e->message.value_or("").c_str(), e->threadId == mainThread ? "main" : "worker");
  processedOne = true;
}

void raiseNamed(const std::string &failure) {
  if (!testprog::hardFault(failure)) testprog::raiseFailure(failure);
}

void applyTestHooks() {
  if (const char *seconds = std::getenv("CN_TEST_WATCHDOG"))
    crashnote::setFatalSignalWatchdog(std::chrono::seconds(std::atoi(seconds)));
  if (const char *kilobytes = std::getenv("CN_TEST_CUSTOM_KB")) {
    const int lines = std::atoi(kilobytes);
    crashnote::globalHandlers().OnCustomDataRequest = [lines](crashnote::TCrashNoteExceptionRecord &,
                                                              crashnote::StringList &fields) {
      for (int i = 0; i < lines; ++i) fields.push_back("line " + std::to_string(i) + " " + std::string(1000, 'x'));
    };
  }
  const char *atShowing = std::getenv("CN_TEST_AT_SHOWING");
  if (!atShowing) return;
  const bool hang = std::string(atShowing) == "hang";
  crashnote::globalHandlers().OnExceptionActionNotify = [hang](crashnote::TCrashNoteExceptionRecord &,
                                                               crashnote::TCrashNoteActionType action, bool &) {
    if (action != crashnote::atShowingExceptionInfo) return;
    if (hang)
      for (;;) ::pause();
    testprog::writeToAnInvalidAddress();
  };
}

void showArea() {
  if (!std::getenv("CN_TEST_SHOW_AREA")) return;
  const auto program = crashnote::Reporter::instance().programRecord();
  const std::string path =
      "/dev/shm/" + crashnote::TCrashNoteModuleOptionsEx::areaName(std::uint64_t(::getpid()), program->loadAddress);
  std::fprintf(stderr, "AREA %s %s\n", path.c_str(), ::access(path.c_str(), F_OK) == 0 ? "present" : "missing");
}

void applyTestOptions() {
  const char *file = std::getenv("CN_TEST_OPTIONS");
  if (!file) return;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  auto values = crashnote::parseOptionsText(text.str());
  crashnote::Reporter::instance().moduleOptions().update([&](crashnote::OptionValues &v) { v = values; });
}

class MainWindow : public QMainWindow {
 public:
  MainWindow() {
    setObjectName("FormTest");
    CrashNote1 = new crashnote::TCrashNote(this);
    CrashNote1->setObjectName("CrashNote1");
    CrashNote1->OnExceptionNotify = [](crashnote::TCrashNoteExceptionRecord &r, bool &handled) {
      printProcessed("component1", r);
      if (std::getenv("CN_TEST_UNHANDLED")) handled = false;
      // Gives a second processing the chance to overlap, were it not serialised.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (std::getenv("CN_TEST_NESTED")) testprog::raiseFailure("runtime");
    };
    if (std::getenv("CN_TEST_COMPONENTS")) {
      CrashNote2 = new crashnote::TCrashNote(this);
      CrashNote2->OnExceptionNotify = [](crashnote::TCrashNoteExceptionRecord &r, bool &) {
        printProcessed("component2", r);
      };
    }
    if (const char *edit = std::getenv("CN_TEST_EDIT")) {
      auto *line = new QLineEdit(QStringLiteral("hunter2"), this);
      line->setEchoMode(std::string(edit) == "password" ? QLineEdit::Password : QLineEdit::Normal);
      setCentralWidget(line);
      line->setFocus();
    }
    setWindowTitle(QStringLiteral("Test window"));
    resize(300, 200);
  }
  crashnote::TCrashNote *CrashNote1 = nullptr;
  crashnote::TCrashNote *CrashNote2 = nullptr;
};

// With CN_TEST_RESTART_LOG set, each start appends "<pid> <process group>
// <folder> <arguments>" to that file; a start that finds a line there is a
// restart and ends at once.
bool startedAgain() {
  const char *log = std::getenv("CN_TEST_RESTART_LOG");
  if (!log) return false;
  bool again = false;
  {
    std::ifstream in(log);
    std::string line;
    again = static_cast<bool>(std::getline(in, line));
  }
  std::ofstream out(log, std::ios::app);
  out << ::getpid() << ' ' << ::getpgrp() << ' ' << QDir::currentPath().toStdString();
  for (const QString &a : QCoreApplication::arguments().mid(1)) out << ' ' << a.toStdString();
  out << '\n';
  if (again) {
    // Its own start-up adds the report's variables empty: only values count.
    std::ofstream names(std::string(log) + ".env");
    for (char **entry = environ; *entry; ++entry) {
      const std::string_view text(*entry);
      const auto equals = text.find('=');
      if (equals != std::string_view::npos && equals + 1 < text.size()) names << text.substr(0, equals) << '\n';
    }
  }
  return again;
}

void spoilProgramFile() {
  const char *how = std::getenv("CN_TEST_PROGRAM_FILE");
  if (!how) return;
  const QString program = QCoreApplication::applicationFilePath();
  if (std::string(how) == "removed")
    QFile::remove(program);
  else
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Answers no events until a failure was processed or the bound passed.
void stopAnswering(std::chrono::seconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!processedOne && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The same, changing the window's title all the while; cannot be stopped
// by a signal meanwhile.
void retitleWithoutStopping(QWidget &window, std::chrono::seconds bound) {
  sigset_t realTime, previous;
  sigemptyset(&realTime);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&realTime, signal);
  ::pthread_sigmask(SIG_BLOCK, &realTime, &previous);
  const auto end = std::chrono::steady_clock::now() + bound;
  for (int i = 0; !processedOne && std::chrono::steady_clock::now() < end; ++i)
    window.setWindowTitle(QStringLiteral("Busy %1").arg(i));
  window.setWindowTitle(QStringLiteral("Test window"));
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

int usage() {
  std::fprintf(stderr,
               "usage: crashnote_testprog notify|main|thread|threads8|freeze|busy|library|memory|locked|libc <failure> "
               "[count]\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  crashnote::startUp();
  mainThread = crashnote::currentThreadId();
  TestApplication app(argc, argv);
  crashnote::qt::installQtIntegration();
  crashnote::send::installSending();
  if (argc < 3) return usage();
  std::string where = argv[1];
  std::string failure = argv[2];
  int count = argc > 3 ? std::atoi(argv[3]) : 1;

  if (startedAgain()) return 0;
  spoilProgramFile();
  applyTestOptions();
  showArea();
  crashnote::qt::setStandardErrorBox(
      [](const QString &message) { std::fprintf(stderr, "STANDARD %s\n", message.toLocal8Bit().constData()); });
  crashnote::globalHandlers().OnExceptionNotify = [](crashnote::TCrashNoteExceptionRecord &r, bool &) {
    printProcessed("global", r);
  };
  applyTestHooks();

  // Creating the component fails here when the program carries no block.
  std::unique_ptr<MainWindow> created;
  try {
    created = std::make_unique<MainWindow>();
  } catch (const crashnote::CrashNoteNotPresent &e) {
    std::fprintf(stderr, "STOPPED %s\n", e.what());
    return 1;
  }
  MainWindow &window = *created;
  window.show();
  window.activateWindow();
  // Reports name the active window and its focused control.
  for (int i = 0; i < 100 && !window.isActiveWindow(); ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  if (where == "notify") {
    for (int i = 0; i < count; ++i) QTimer::singleShot(10 * i, &window, [failure] { raiseNamed(failure); });
    QTimer::singleShot(10 * count + 200, &app, &QApplication::quit);
  } else if (where == "main") {
    // Outside the event loop nothing catches it.
    raiseNamed(failure);
  } else if (where == "thread" || where == "threads8") {
    int threads = where == "thread" ? 1 : 8;
    QTimer::singleShot(0, &window, [failure, threads, &app] {
      std::vector<std::thread> workers;
      for (int i = 0; i < threads; ++i) workers.emplace_back([failure] { raiseNamed(failure); });
      for (auto &w : workers) w.join();
      app.quit();
    });
  } else if (where == "locked") {
    QTimer::singleShot(0, &window, [failure, &app] {
      // Started before the lock is taken: the failing thread needs no allocation.
      std::thread failing([failure] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        raiseNamed(failure);
      });
      std::thread(testprog::holdAllocatorLockForever).detach();
      failing.join();
      app.quit();
    });
  } else if (where == "freeze") {
    QTimer::singleShot(100, &window, [count, &app] {
      stopAnswering(std::chrono::seconds(count));
      QTimer::singleShot(200, &app, &QApplication::quit);
    });
  } else if (where == "busy") {
    QTimer::singleShot(100, &window, [count, &window, &app] {
      retitleWithoutStopping(window, std::chrono::seconds(count));
      QTimer::singleShot(200, &app, &QApplication::quit);
    });
  } else if (where == "memory") {
    QTimer::singleShot(100, &window, [failure] { testprog::memoryFault(failure); });
    QTimer::singleShot(300, &app, &QApplication::quit);
  } else if (where == "libc") {
    QTimer::singleShot(0, &window, [failure, &app] {
      if (!testprog::libraryFault(failure)) std::fprintf(stderr, "UNKNOWN %s\n", failure.c_str());
      app.quit();
    });
  } else if (where == "library") {
    testlib_start();
    if (failure == "caught") {
      bool standard = testlib_report_caught();
      std::fprintf(stderr, "LIBRARY standard=%d\n", standard ? 1 : 0);
      QTimer::singleShot(0, &app, &QApplication::quit);
    } else {
      QTimer::singleShot(0, &window, [] { testlib_raise(); });
      QTimer::singleShot(200, &app, &QApplication::quit);
    }
  } else {
    return usage();
  }
  int rc = app.exec();
  if (const char *seconds = std::getenv("CN_TEST_SLOW_EXIT"))
    // Clean-up after the event loop, as long as the program likes.
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(seconds)));
  std::fprintf(stderr, "EXIT normally\n");
  return rc;
}
