#pragma once

#include "src/crashreport/processing/processing_steps.h"

#include <cstdint>

namespace crashnote::qt {

// The processing's view of the program's GUI.
class QtHostHooks : public HostHooks {
 public:
  // Made on the GUI thread, which it remembers.
  QtHostHooks();
  bool hasGui() const override;
  bool isGuiThread() const override;
  void dispatchPendingEvents() override;
  bool dialogOpen() const override;
  void bringMainWindowToFront() override;
  ScreenState readScreenState(const CaughtException &exception) override;

 private:
  ScreenState readGuiState(const CaughtException &exception);

  std::uint64_t guiThreadId_ = 0;  // 0: not made on the GUI thread
};

}  // namespace crashnote::qt
