// Parts of the core that work without a program around them: exception
// classes and their ancestors, debug data look-up and reading, the
// crash-rate rule, and the component of a program without a configuration
// block (this test program carries none).

#include "src/crashreport/config/debug_data.h"
#include "src/crashreport/exceptions/class_chain.h"
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/modules/module_record.h"
#include "src/crashreport/processing/component.h"
#include "src/crashreport/processing/crash_rate.h"
#include "src/crashreport/state/caught_exception.h"
#include "src/crashreport/state/critical_error.h"
#include "src/crashreport/state/signal_exception.h"
#include "tests/crashreport/support/missing_block_message.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

using namespace crashnote;

namespace {

// This class exists only in the test, so its chain has to be read from the type itself and not
// from a list of known names.
class EDatabaseConnectionLost : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

TEST(ExceptionClasses, NamesAndAncestorsComeFromTheClass) {
  // The chain starts with the class, then lists each ancestor in turn, ending at the standard
  // exception at the root.
  EXPECT_EQ(classChain(typeid(EDatabaseConnectionLost)),
            (std::vector<std::string>{"EDatabaseConnectionLost", "EDatabaseError", "Exception", "exception"}));
  EXPECT_EQ(classChain(typeid(EAccessViolation)),
            (std::vector<std::string>{"EAccessViolation", "EExternal", "Exception", "exception"}));
  EXPECT_EQ(classChain(typeid(CrashNoteNotPresent)).at(1), "ECrashNote");
  EXPECT_TRUE(classIsOrDescends(typeid(EMultiFree), "ECrashNote"));
  EXPECT_FALSE(classIsOrDescends(typeid(EAbort), "EDatabaseError"));
}

TEST(ExceptionClasses, DescribesObjectsAndNonObjects) {
  auto database = describeException(std::make_exception_ptr(EDatabaseConnectionLost("lost")));
  EXPECT_EQ(database.className, "EDatabaseConnectionLost");
  EXPECT_TRUE(database.descendsFrom("EDatabaseError"));
  EXPECT_EQ(database.message, "lost");

  // A standard library exception is named without its namespace and still reports its standard
  // ancestors.
  auto plain = describeException(std::make_exception_ptr(std::out_of_range("range")));
  EXPECT_EQ(plain.className, "out_of_range");
  EXPECT_TRUE(plain.descendsFrom("logic_error"));

  // A thrown value that is not an object gives an empty class name and no message.
  auto number = describeException(std::make_exception_ptr(42));
  EXPECT_EQ(number.className, "");
  EXPECT_FALSE(number.message.has_value());
}

// Each row holds one signal: what the fault looked like, plus the class and the end of the message
// expected for it.
struct SignalCase {
  int signal;
  int code;
  std::uint64_t accessed;
  bool write;
  std::string className;
  std::string messageEnd;
};

TEST(SignalExceptions, AreWordedFromTheSignalItsCodeAndTheFault) {
  const SignalCase cases[] = {
      {SIGSEGV, SEGV_MAPERR, 0x10, false, "EAccessViolation", ". Read of address 0000000000000010"},
      {SIGSEGV, SEGV_ACCERR, 0x7f00, true, "EAccessViolation", ". Write of address 0000000000007F00"},
      // Sent with kill: what stands where the address would is the sender's id.
      {SIGSEGV, SI_USER, 4242, false, "EAccessViolation", ". Read of address 0000000000000000"},
      {SIGBUS, BUS_ADRERR, 0x20, false, "EAccessViolation", ". Read of address 0000000000000020"},
      {SIGFPE, FPE_INTDIV, 0, false, "EDivByZero", "Division by zero"},
      {SIGFPE, FPE_FLTUND, 0, false, "EUnderflow", "Floating point underflow"},
      {SIGILL, ILL_ILLOPC, 0, false, "EPrivilege", "Privileged instruction"},
  };
  for (const SignalCase &c : cases) {
    // Zero-filled, so any field not set here reads as zero.
    siginfo_t info{};
    info.si_signo = c.signal;
    info.si_code = c.code;
    info.si_addr = reinterpret_cast<void *>(c.accessed);
    // 0x401000 is passed as the code address of the fault and must come back unchanged in
    // e.address, whatever the signal.
    CaughtException e = describeMadeException(exceptionForSignal(info, 0x401000, c.write));
    EXPECT_EQ(e.className, c.className) << c.signal << " " << c.code;
    // Only the end of the message is compared. Addresses print as 16 upper-case hex digits, so
    // 0x7f00 becomes 0000000000007F00.
    EXPECT_TRUE(e.message.value_or("").ends_with(c.messageEnd)) << *e.message;
    EXPECT_EQ(e.address, 0x401000u);
  }
}

TEST(DebugData, FindsRoutineClassUnitLineAndOffset) {
  DebugData d;
  d.units = {"window.cpp", "helpers.h"};
  d.routines = {{0x100, 0x180, "FormCreate", "TForm1", 0, 40}, {0x200, 0x220, "Helper", "", 1, 7}};
  // Each entry is an address, a line and a unit. The entry at 0x120 belongs to unit 1 even though
  // it lies inside FormCreate.
  d.lines = {{0x100, 40, 0}, {0x110, 42, 0}, {0x120, 9, 1}, {0x130, 45, 0}, {0x200, 7, 1}};
  // finish is called once the tables are filled and before any look-up.
  d.finish();

  auto inside = d.find(0x125);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->unit, "window.cpp");
  EXPECT_EQ(inside->className, "TForm1");
  EXPECT_EQ(inside->routine, "FormCreate");
  EXPECT_EQ(inside->line, 42u) << "inlined lines of another file do not move the line";
  EXPECT_EQ(inside->lineOffset, 2u);
  EXPECT_EQ(d.find(0x135)->line, 45u);
  // 0x190 is past FormCreate's end at 0x180 but before Helper, and 0x50 comes before every
  // routine.
  EXPECT_FALSE(d.find(0x190)) << "between routines";
  EXPECT_FALSE(d.find(0x50));

  auto copy = DebugData::decode(d.encode());
  EXPECT_EQ(copy.routines, d.routines);
  EXPECT_EQ(copy.lines, d.lines);
  // Every strict prefix of the encoded bytes, the empty one included, must make decode throw.
  auto bytes = d.encode();
  for (std::size_t size = 0; size < bytes.size(); ++size)
    EXPECT_ANY_THROW(DebugData::decode(std::span(bytes).first(size))) << size;
}

// exceeded(10, 1) must be true when ten records span 54 seconds and false when they span 63, which
// fits a one-minute window.
TEST(CrashRate, TenWithinTheWindowTriggerNineDoNot) {
  using namespace std::chrono;
  const auto start = system_clock::now();
  CrashRate nine, ten, slow;
  for (int i = 0; i < 9; ++i) nine.record(start + seconds(i), 10);
  for (int i = 0; i < 10; ++i) {
    ten.record(start + seconds(6 * i), 10);
    slow.record(start + seconds(7 * i), 10);
  }
  EXPECT_FALSE(nine.exceeded(10, 1));
  EXPECT_TRUE(ten.exceeded(10, 1)) << "54 seconds";
  EXPECT_FALSE(slow.exceeded(10, 1)) << "63 seconds";
  // With this record at 64 seconds, the one at 0 is dropped. That leaves ten records from 7 to 64
  // seconds, a 57-second span.
  slow.record(start + seconds(64), 10);
  EXPECT_TRUE(slow.exceeded(10, 1)) << "the oldest time was dropped";
}

TEST(CriticalError, NamesTheSectionAndTheError) {
  try {
    // raiseCriticalError must throw, so reaching FAIL means it returned.
    raiseCriticalError("EHook.Init", "Cannot hook the procedure \"x\".");
    FAIL();
  } catch (const ECrashNoteCritical &e) {
    EXPECT_STREQ(e.what(), "Critical error at: \"EHook.Init\"\r\nError: \"Cannot hook the procedure \"x\".\".");
  }
  try {
    // An empty error text is reported as the general internal error.
    raiseCriticalError("ECore.Done", "");
    FAIL();
  } catch (const ECrashNoteCritical &e) {
    EXPECT_STREQ(e.what(), "Critical error at: \"ECore.Done\"\r\nError: \"General internal error.\".");
  }
}

// This test binary carries no block, so construction throws CrashNoteNotPresent with the message
// the support header builds from this program's name.
TEST(Component, CannotBeCreatedWithoutTheBlock) {
  try {
    TCrashNote component;
    FAIL() << "created";
  } catch (const CrashNoteNotPresent &e) {
    EXPECT_EQ(e.what(), crashnote::test::missingBlockMessage("crashnote_unit_test"));
  }
  // A failed construction leaves nothing registered in the list.
  EXPECT_EQ(TCrashNoteList::instance().count(), 0u);
}

}  // namespace

// The debug data stays in the program file until a report needs it; a file
// replaced meanwhile holds another build's data and is not used.
TEST(ModuleDebugData, IsReadFromTheFileWhenFirstNeeded) {
  // Works on a copy, so its modification time can be moved without touching the build output.
  auto folder = std::filesystem::temp_directory_path() / ("cn-module-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto program = folder / "testprog";
  std::filesystem::copy_file(CRASHNOTE_TESTPROG, program, std::filesystem::copy_options::overwrite_existing);

  // hasBlock is known at load time, but the debug data is read from the file only when debugData()
  // is called.
  auto record = loadModuleRecord(program.string(), 0, true);
  ASSERT_TRUE(record->hasBlock);
  auto debugData = record->debugData();
  ASSERT_NE(debugData, nullptr);
  EXPECT_TRUE(std::any_of(debugData->routines.begin(), debugData->routines.end(),
                          [](const DebugRoutine &r) { return r.name == "main"; }));

  // This record is loaded before the file's time is moved forward. When debugData() is first
  // called the time no longer matches, so it returns null.
  auto replacedLater = loadModuleRecord(program.string(), 0, true);
  std::filesystem::last_write_time(program, std::filesystem::last_write_time(program) + std::chrono::seconds(5));
  EXPECT_EQ(replacedLater->debugData(), nullptr);

  // A program without a block has no debug data to read.
  auto noBlock = loadModuleRecord(CRASHNOTE_TESTPROG_NOBLOCK, 0, true);
  EXPECT_EQ(noBlock->debugData(), nullptr);
  std::filesystem::remove_all(folder);
}
