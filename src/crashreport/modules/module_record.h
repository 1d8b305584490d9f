#pragma once

// What the reporter knows of one module of the process: its block, options
// and debug data.

#include "src/crashreport/config/config_block.h"
#include "src/crashreport/config/debug_data.h"
#include "src/crashreport/config/option_values.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace crashnote {

struct ModuleRecord {
  std::uint64_t loadAddress = 0;
  std::string fileName;   // full path
  std::uint8_t kind = 0;  // 0 unknown, 1 program file, 3 other library
  std::uint16_t blockVersion = 6006;
  double compilationDate = 0;
  std::uint8_t leakFlags = 0;  // bit 0: leak catching
  bool hasBlock = false;
  OptionValues options;
  std::string debugPassword;
  bool passwordValid = false;
  std::timespec lastModified{};

  // The debug data, read from the module's file, unpacked and decoded on
  // first use, so that start-up does not touch it; null when there is none,
  // it cannot be read, or the file was replaced since the module was loaded.
  std::shared_ptr<const DebugData> debugData() const;

 private:
  mutable std::once_flag decodeOnce_;
  mutable std::shared_ptr<const DebugData> decoded_;
};

// The record of the module holding the address (cached, rebuilt when the
// file changed); null when no module holds it.
std::shared_ptr<const ModuleRecord> moduleRecordAt(std::uint64_t address);
std::shared_ptr<const ModuleRecord> programModuleRecord();
bool isInProgram(std::uint64_t address);
// How a block's debug data password is asked of the program (empty: none
// given); set by the start-up, since the events live above the records.
void setBlockPasswordRequest(std::function<std::string()> request);

// Reads a module's record from its file.
std::shared_ptr<ModuleRecord> loadModuleRecord(const std::string &fileName, std::uint64_t loadAddress, bool isProgram);

}  // namespace crashnote
