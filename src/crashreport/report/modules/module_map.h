#pragma once

// Which loaded module holds an address: the one place the reporter asks the
// dynamic loader. The map is read once and read again whenever a library was
// loaded or unloaded since.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace crashnote::report {

struct AddressRange {
  std::uint64_t start = 0;
  std::uint64_t end = 0;  // one past the last address
  bool contains(std::uint64_t address) const { return address >= start && address < end; }
};

// The program or a shared library, as the dynamic loader mapped it.
struct LoadedModule {
  std::string path;  // as the loader names it; the program's real path
  std::uint64_t loadBias = 0;
  bool isProgram = false;
  std::vector<AddressRange> segments;  // its loaded segments

  bool holds(std::uint64_t address) const;
};

// The entry of a list of modules (each from base to end) whose range holds
// the address; null when none does.
template <class Module>
const Module *moduleHolding(const std::vector<Module> &modules, std::uint64_t address) {
  for (const Module &module : modules)
    if (address >= module.base && address < module.end) return &module;
  return nullptr;
}

class ModuleMap {
 public:
  static ModuleMap &instance();

  std::optional<LoadedModule> moduleAt(std::uint64_t address);
  LoadedModule program();

 private:
  void readIfChanged();

  std::mutex mutex_;
  bool read_ = false;
  unsigned long long adds_ = 0;
  unsigned long long subs_ = 0;
  std::vector<LoadedModule> modules_;  // the program first
};

// The program file's full path, read from /proc/self/exe each time.
std::string programPath();

// For a signal handler and the allocator: straight from the loader, without
// allocating and without the map's lock.

// Copies the file of the module holding the address into path, the program
// named as it was started; false when no module holds it.
bool modulePathAt(std::uint64_t address, char *path, std::size_t size);

// The program's code segments, at most capacity of them; returns how many.
std::size_t programCodeRanges(AddressRange *ranges, std::size_t capacity);

}  // namespace crashnote::report
