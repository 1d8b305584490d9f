/*
 * Maps addresses to the modules the dynamic loader has mapped. ModuleMap keeps a cached list of
 * modules and their loaded segments under its mutex. It rereads that list only when the loader's
 * load and unload counters have moved, and moduleAt and program return copies from it.
 * modulePathAt and programCodeRanges ask dl_iterate_phdr directly and write into caller buffers,
 * using neither the cache nor its lock.
 */
#include "src/crashreport/report/modules/module_map.h"

#include <cerrno>
#include <cstring>
#include <link.h>
#include <unistd.h>

namespace crashnote::report {

namespace {

bool segmentHolds(const dl_phdr_info &info, int index, std::uint64_t address) {
  const auto &segment = info.dlpi_phdr[index];
  const std::uint64_t start = info.dlpi_addr + segment.p_vaddr;
  // Only PT_LOAD segments count, and the range is half-open, so start + p_memsz itself lies
  // outside.
  return segment.p_type == PT_LOAD && address >= start && address < start + segment.p_memsz;
}

bool moduleHolds(const dl_phdr_info &info, std::uint64_t address) {
  for (int i = 0; i < info.dlpi_phnum; ++i)
    if (segmentHolds(info, i, address)) return true;
  return false;
}

struct Counters {
  unsigned long long adds = 0;
  unsigned long long subs = 0;
};

Counters loaderCounters() {
  Counters counters;
  ::dl_iterate_phdr(
      [](dl_phdr_info *info, std::size_t size, void *data) {
        // The counters are read only when the loader's struct is large enough to contain them;
        // otherwise both stay 0, and a map once read is kept. Returning 1 stops after the first
        // module.
        if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof info->dlpi_subs)
          *static_cast<Counters *>(data) = {info->dlpi_adds, info->dlpi_subs};
        return 1;
      },
      &counters);
  return counters;
}

}  // namespace

std::string programPath() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink adds no terminator, so the string is built from the returned length; a failure gives
  // an empty path.
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool LoadedModule::holds(std::uint64_t address) const {
  for (const AddressRange &segment : segments)
    if (segment.contains(address)) return true;
  return false;
}

ModuleMap &ModuleMap::instance() {
  static ModuleMap map;
  return map;
}

void ModuleMap::readIfChanged() {
  const Counters now = loaderCounters();
  // This runs with mutex_ held by moduleAt or program; unchanged counters keep the current list.
  if (read_ && now.adds == adds_ && now.subs == subs_) return;
  modules_.clear();
  ::dl_iterate_phdr(
      [](dl_phdr_info *info, std::size_t, void *data) {
        auto &modules = *static_cast<std::vector<LoadedModule> *>(data);
        LoadedModule module;
        module.isProgram = modules.empty();  // the program comes first
        // The first entry takes its path from /proc/self/exe instead of the loader's name; a
        // library without a name gets an empty path.
        module.path = module.isProgram ? programPath() : std::string(info->dlpi_name ? info->dlpi_name : "");
        module.loadBias = info->dlpi_addr;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const auto &segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD) continue;
          const std::uint64_t start = info->dlpi_addr + segment.p_vaddr;
          module.segments.push_back({start, start + segment.p_memsz});
        }
        modules.push_back(std::move(module));
        return 0;
      },
      &modules_);
  read_ = true;
  adds_ = now.adds;
  subs_ = now.subs;
}

std::optional<LoadedModule> ModuleMap::moduleAt(std::uint64_t address) {
  std::lock_guard lock(mutex_);
  readIfChanged();
  for (const LoadedModule &module : modules_)
    if (module.holds(address)) return module;
  return std::nullopt;
}

LoadedModule ModuleMap::program() {
  std::lock_guard lock(mutex_);
  readIfChanged();
  return modules_.empty() ? LoadedModule{} : modules_.front();
}

bool modulePathAt(std::uint64_t address, char *path, std::size_t size) {
  struct Probe {
    std::uint64_t address;
    char *path;
    std::size_t size;
    bool isProgram = true;
    bool found = false;
  } probe{address, path, size};
  ::dl_iterate_phdr(
      [](dl_phdr_info *info, std::size_t, void *data) {
        auto &p = *static_cast<Probe *>(data);
        // The first callback is the program; the flag is cleared before the address test, so no
        // later module is taken for it.
        const bool isProgram = p.isProgram;
        p.isProgram = false;
        if (!moduleHolds(*info, p.address)) return 0;
        // Named like dladdr names it.
        const char *name = isProgram ? program_invocation_name : info->dlpi_name;
        // The walk stops at the first module holding the address even when it has no name, which
        // leaves found false; a zero size also gives false.
        if (!name || !*name || p.size == 0) return 1;
        // At most size - 1 characters are copied and the buffer is always terminated, so a long
        // name is cut.
        std::strncpy(p.path, name, p.size - 1);
        p.path[p.size - 1] = '\0';
        p.found = true;
        return 1;
      },
      &probe);
  return probe.found;
}

std::size_t programCodeRanges(AddressRange *ranges, std::size_t capacity) {
  struct Output {
    AddressRange *ranges;
    std::size_t capacity;
    std::size_t count = 0;
  } out{ranges, capacity};
  ::dl_iterate_phdr(
      [](dl_phdr_info *info, std::size_t, void *data) {
        auto &o = *static_cast<Output *>(data);
        for (int i = 0; i < info->dlpi_phnum && o.count < o.capacity; ++i) {
          const auto &segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
          const std::uint64_t start = info->dlpi_addr + segment.p_vaddr;
          o.ranges[o.count++] = {start, start + segment.p_memsz};
        }
        // Returning 1 after the first callback limits the ranges to the program's executable
        // loaded segments.
        return 1;  // the program comes first
      },
      &out);
  return out.count;
}

}  // namespace crashnote::report
