#pragma once

#include "src/crashreport/processing/processing_steps.h"

namespace crashnote::qt {

// The processing's view of the program's GUI.
class QtHostHooks : public HostHooks {
 public:
  bool hasGui() const override;
  bool isGuiThread() const override;
  void dispatchPendingEvents() override;
  bool dialogOpen() const override;
  void bringMainWindowToFront() override;
  ScreenState readScreenState(const CaughtException &exception) override;
};

}  // namespace crashnote::qt
