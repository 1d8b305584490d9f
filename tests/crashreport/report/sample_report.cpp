/*
 * Builds the fixed input and facts behind the sample report, whose text is compared byte for byte.
 * A database error is raised at 0x401A2B on thread 100. There is a three-frame stack over two
 * threads, two modules, one process and one disassembly line. Times are in UTC so the text does
 * not depend on the local time zone.
 */
#include "tests/crashreport/report/sample_report.h"

#include <QTimeZone>

using namespace crashnote::report;

namespace {

// Only the day and the time of day vary between uses.
QDateTime utc(int day, int hour, int minute, int second) {
  return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second), QTimeZone::utc());
}

// Every entry is a line-known frame in the program module based at 0x400000.
StackEntry entry(std::uint64_t thread, std::uint64_t address, const char *unit, const char *cls, const char *routine,
                 std::uint32_t line, std::uint32_t offset) {
  StackEntry e;
  e.kind = EntryKind::LineKnown;
  e.modulePath = "/opt/veldorin/veldorin";
  e.moduleBase = 0x400000;
  e.threadId = thread;
  e.address = address;
  e.unit = unit;
  e.className = cls;
  e.routine = routine;
  e.line = line;
  e.lineOffset = offset;
  return e;
}

}  // namespace

ReportInput sampleInput() {
  ReportInput input;
  input.application.startTime = utc(1, 12, 0, 0);
  input.application.programPath = "/opt/veldorin/veldorin";
  input.application.description = "Cadastro de Embalagens";
  input.application.version = "1.0.0";
  input.application.parameters = {"-x"};
  input.exception.className = "EDatabaseError";
  input.exception.message = QStringLiteral("Table not found");
  input.exception.address = 0x401A2B;
  input.exception.threadId = 100;
  input.exception.time = utc(1, 12, 1, 5);
  input.options.generalSectionMask &= ~(std::uint64_t(1) << 4);      // 1.5
  // The mask 0x1F shifted by 36 clears the five bits 36 through 40.
  input.options.generalSectionMask &= ~(std::uint64_t(0x1F) << 36);  // section 6
  input.userEmail = "ana@loja.com.br";
  input.customData = {" Loja = 3 "};
  input.stepsToReproduce = "  Opened the screen\n";

  return input;
}

ReportFacts sampleFacts() {
  ReportFacts facts;
  SystemValues &system = facts.system;
  system.logonName = "ana";
  system.fullName = "Ana Silva";
  system.privileges = {{"CAP_CHOWN", false}, {"CAP_KILL", true}};
  system.computerName = "balcao";
  // The shifts give sizes in bytes: 2048 << 20 is 2 GiB of memory, and 100 << 30 is 100 GiB of
  // disk.
  system.totalMemory = 2048ull << 20;
  system.freeMemory = 512ull << 20;
  system.totalDisk = 100ull << 30;
  system.freeDisk = 50ull << 30;
  system.systemUpSeconds = 3600;
  system.processor = "Intel(R) Xeon(R) CPU";
  system.osType = "Debian GNU/Linux 12 (bookworm)";
  system.adapters = {{"192.168.1.10", "255.255.255.0", "192.168.1.1", true}, {"10.0.0.5", "255.0.0.0", "", false}};
  system.dnsServers = {"192.168.1.1"};

  // The first two frames are on thread 100, which raised the exception. The third is on worker
  // thread 101.
  facts.stack = {entry(100, 0x401A2B, "screen.cpp", "Packaging", "save", 120, 4),
                 entry(100, 0x401B00, "main.cpp", "", "main", 30, 2),
                 entry(101, 0x402000, "worker.cpp", "Worker", "run", 10, 1)};
  // Only the frame at the exception address is flagged as firstEntry.
  facts.stack[0].firstEntry = true;
  facts.threads = {{100, "", 0, true}, {101, "Worker", std::nullopt, false}};
  // The first module spans 0x400000 to 0x500000, which holds the exception address 0x401A2B.
  facts.modules = {{0x400000, 0x500000, "/opt/veldorin/veldorin", "", "1.0.0", 123456,
                    QDateTime(QDate(2026, 2, 1), QTime(10, 0, 0))},
                   {0x7F0000000000, 0x7F0000100000, "/usr/lib/x86_64-linux-gnu/libc.so.6", "", "2.36", 1922136,
                    QDateTime(QDate(2026, 1, 15), QTime(8, 30, 0))}};
  facts.processes = {{1, "init", "", "", 4096, "Normal", 1, "/sbin"}};
  facts.disassemblyLines = "0000000000401A2B  mov eax, dword ptr [rbx]  ; <-- EXCEPTION\r\n";
  facts.disassemblyWidth = 59;
  return facts;
}
