#pragma once

// The process-wide working copy of the options. Every change is republished
// in a named shared memory area of the module, so that a module loaded later
// reads the current settings instead of its block. The area is the user's
// alone and holds no password: readers take those from the block.

#include "src/crashreport/config/module_options.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace crashnote {

// A published area starts with its size (32 bits, the header included) and
// one byte that is 1 when the options record follows.
constexpr std::size_t kAreaHeaderSize = 5;

class TCrashNoteModuleOptionsEx : public TCrashNoteModuleOptions {
 public:
  explicit TCrashNoteModuleOptionsEx(std::uint64_t moduleLoadAddress = 0);
  ~TCrashNoteModuleOptionsEx() override;
  TCrashNoteModuleOptionsEx(const TCrashNoteModuleOptionsEx &) = delete;
  TCrashNoteModuleOptionsEx &operator=(const TCrashNoteModuleOptionsEx &) = delete;

  void changed() override;

  // "<pid><load address>MODULE", each number in upper-case hexadecimal.
  static std::string areaName(std::uint64_t processId, std::uint64_t moduleLoadAddress);
  // Options published for that module of this process, if any, without
  // passwords; an area that is not this user's alone is none.
  static std::optional<OptionValues> readPublished(std::uint64_t moduleLoadAddress);
  // The options an area's bytes hold; nothing unless they are a whole area.
  static std::optional<OptionValues> optionsInArea(std::span<const std::uint8_t> area);
  // Removes the areas this process published. Safe in a signal handler, so
  // that no way out of the process leaves one behind.
  static void removePublishedAreas();

 private:
  std::uint64_t loadAddress_;
  int area_ = -1;
  int slot_ = -1;
};

}  // namespace crashnote
