/*
 * Tests ModuleMap, the process-wide lookup from an address to the loaded module holding it,
 * together with modulePathAt and programCodeRanges. Addresses come from this program's code, a Qt
 * library function, the heap, the stack and null. Only the first two are expected to lie in a
 * module. The last test opens a library with dlopen after the map has been read and expects it to
 * be found.
 */
#include "src/crashreport/report/modules/module_map.h"

#include <array>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <QtGlobal>

using namespace crashnote::report;

namespace {

// Its address lies in the program's own code.
int functionOfTheProgram() { return 1; }

std::uint64_t addressOf(const void *pointer) { return reinterpret_cast<std::uint64_t>(pointer); }

// The executable's path is read from /proc/self/exe for comparison with the module path.
const std::string programFile = std::filesystem::read_symlink("/proc/self/exe").string();

}  // namespace

TEST(ModuleMap, FindsTheModuleHoldingAnAddress) {
  const auto heapBlock = std::make_unique<int>(0);
  int stackValue = 0;
  struct Case {
    const char *what;
    std::uint64_t address;
    bool found;
    bool isProgram;
    std::string pathPart;
  };
  // qVersion comes from the Qt Core library, so its address falls in a shared library rather than
  // the program.
  const Case cases[] = {
      {"program code", addressOf(reinterpret_cast<const void *>(&functionOfTheProgram)), true, true, programFile},
      {"library code", addressOf(reinterpret_cast<const void *>(&qVersion)), true, false, "libQt6Core"},
      {"heap", addressOf(heapBlock.get()), false, false, ""},
      {"stack", addressOf(&stackValue), false, false, ""},
      {"null", 0, false, false, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const auto module = ModuleMap::instance().moduleAt(c.address);
    ASSERT_EQ(module.has_value(), c.found);
    // For an address outside any module, only the has_value check applies.
    if (!module) continue;
    EXPECT_EQ(module->isProgram, c.isProgram);
    EXPECT_NE(module->path.find(c.pathPart), std::string::npos) << module->path;
    EXPECT_TRUE(module->holds(c.address));

    std::array<char, 4096> path{};
    // modulePathAt fills a caller buffer. Only file names are compared, since the two paths may be
    // spelled differently.
    ASSERT_TRUE(modulePathAt(c.address, path.data(), path.size()));
    EXPECT_EQ(std::filesystem::path(path.data()).filename(), std::filesystem::path(module->path).filename());
  }
  std::array<char, 64> unused{};
  // An address outside any module gives false whatever the buffer size.
  EXPECT_FALSE(modulePathAt(addressOf(&stackValue), unused.data(), unused.size()));
}

TEST(ModuleMap, TheProgramComesWithItsLoadBiasAndCode) {
  const LoadedModule program = ModuleMap::instance().program();
  EXPECT_TRUE(program.isProgram);
  EXPECT_EQ(program.path, programFile);
  const auto own = addressOf(reinterpret_cast<const void *>(&functionOfTheProgram));
  EXPECT_TRUE(program.holds(own));
  // The load bias is the offset the program was mapped at, so it cannot exceed an address inside
  // it.
  EXPECT_LE(program.loadBias, own);

  std::array<AddressRange, 8> code{};
  // At most eight ranges are filled, and the count returned says how many hold data.
  const std::size_t count = programCodeRanges(code.data(), code.size());
  ASSERT_GT(count, 0u);
  const auto holdsOwn = [&](std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (code[i].contains(own)) return true;
    return false;
  };
  EXPECT_TRUE(holdsOwn(count));
  // Data is not code, even inside the program.
  static int programData = 0;
  for (std::size_t i = 0; i < count; ++i) EXPECT_FALSE(code[i].contains(addressOf(&programData)));
}

TEST(ModuleMap, ALibraryLoadedLaterIsFound) {
  // Read the map before the library is there.
  ASSERT_TRUE(ModuleMap::instance().moduleAt(addressOf(reinterpret_cast<const void *>(&functionOfTheProgram))));
  // libdw must be installed for this test. RTLD_LOCAL keeps its symbols out of the global scope,
  // and dlsym still finds them through the handle.
  void *library = ::dlopen("libdw.so.1", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  const auto address = addressOf(::dlsym(library, "dwfl_begin"));
  // The test passes only if moduleAt sees a module mapped after its first lookup.
  const auto module = ModuleMap::instance().moduleAt(address);
  ASSERT_TRUE(module);
  EXPECT_NE(module->path.find("libdw"), std::string::npos);
  ::dlclose(library);
}
