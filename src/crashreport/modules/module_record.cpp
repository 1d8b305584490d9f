/*
 * Builds each module's record from the configuration block in its file and caches it by path, so
 * that later lookups by address reuse it. A cached record is reused only while the file's
 * modification time equals the one taken when it was read; otherwise the module is read again and
 * the entry replaced. Start-up reading leaves the debug data unread, and debugData decodes it on
 * first call with the stored password.
 */
#include "src/crashreport/modules/module_record.h"

#include "src/crashreport/config/program_block.h"
#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/report/modules/module_map.h"

#include <map>
#include <mutex>
#include <sys/stat.h>

namespace crashnote {

namespace {

// Empty until setBlockPasswordRequest is called; while empty no password is offered to
// readModuleBlock.
std::function<std::string()> blockPasswordRequest;
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const ModuleRecord>> cache;

// A zeroed time when stat fails.
std::timespec modificationTime(const std::string &file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_mtim : std::timespec{};
}

bool sameTime(const std::timespec &a, const std::timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The lock is held across loadModuleRecord, so two threads asking for the same file read it only
// once between them.
std::shared_ptr<const ModuleRecord> cached(const std::string &file, std::uint64_t loadAddress, bool isProgram) {
  std::lock_guard lock(cacheMutex);
  auto it = cache.find(file);
  if (it != cache.end() && sameTime(it->second->lastModified, modificationTime(file))) return it->second;
  std::shared_ptr<const ModuleRecord> record = loadModuleRecord(file, loadAddress, isProgram);
  cache[file] = record;
  return record;
}

}  // namespace

void setBlockPasswordRequest(std::function<std::string()> request) { blockPasswordRequest = std::move(request); }

std::shared_ptr<ModuleRecord> loadModuleRecord(const std::string &fileName, std::uint64_t loadAddress, bool isProgram) {
  auto record = std::make_shared<ModuleRecord>();
  record->fileName = fileName;
  record->loadAddress = loadAddress;
  // Values as listed on ModuleRecord::kind: 1 program file, 3 other library.
  record->kind = isProgram ? 1 : 3;
  record->lastModified = modificationTime(fileName);
  bool asked = false;
  // readModuleBlock may ask more than once; only the first call reaches the program's request, and
  // later calls get nothing. An empty answer counts as no password.
  auto askPassword = [&asked]() -> std::optional<std::string> {
    if (asked) return std::nullopt;
    asked = true;
    std::string password = blockPasswordRequest ? blockPasswordRequest() : std::string();
    return password.empty() ? std::nullopt : std::optional(password);
  };
  auto result = readModuleBlock(fileName, askPassword, DebugDataReading::OnDemand);
  // On any failure the record keeps hasBlock false and the default fields.
  if (result.status != BlockStatus::Ok) return record;
  const ConfigBlock &block = *result.block;
  record->hasBlock = true;
  record->blockVersion = block.version;
  record->compilationDate = block.compilationDate;
  record->leakFlags = block.leakFlags;
  record->options = block.options;
  record->passwordValid = block.passwordValid;
  record->debugPassword = block.debugPassword;
  return record;
}

std::shared_ptr<const DebugData> ModuleRecord::debugData() const {
  // call_once makes even a null result final: a file replaced after loading yields null on every
  // later call.
  std::call_once(decodeOnce_, [this] {
    if (!hasBlock || !passwordValid || !sameTime(modificationTime(fileName), lastModified)) return;
    // Offers the stored password once, then nothing.
    auto password = [this, offered = false]() mutable -> std::optional<std::string> {
      if (offered) return std::nullopt;
      offered = true;
      return debugPassword;
    };
    try {
      auto result = readModuleBlock(fileName, password, DebugDataReading::Now);
      if (result.status == BlockStatus::Ok && !result.block->debugData.empty())
        decoded_ = std::make_shared<DebugData>(DebugData::decode(result.block->debugData));
    } catch (const std::exception &) {
      decoded_.reset();
    }
  });
  return decoded_;
}

std::shared_ptr<const ModuleRecord> programModuleRecord() {
  return cached(programPath(), report::ModuleMap::instance().program().loadBias, true);
}

std::shared_ptr<const ModuleRecord> moduleRecordAt(std::uint64_t address) {
  // Address zero is never looked up.
  auto module = address ? report::ModuleMap::instance().moduleAt(address) : std::nullopt;
  if (!module) return nullptr;
  // The program file goes through programModuleRecord, keyed by programPath.
  if (module->isProgram) return programModuleRecord();
  return cached(module->path, module->loadBias, false);
}

bool isInProgram(std::uint64_t address) { return report::ModuleMap::instance().program().holds(address); }

}  // namespace crashnote
