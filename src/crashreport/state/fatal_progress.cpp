#include "src/crashreport/state/fatal_progress.h"

#include <atomic>

namespace crashnote {

namespace {
std::atomic<std::uint64_t> mark{0};
// Written once by the processing, read by the watchdog only after the
// processing stalled; never freed, the program is ending.
std::atomic<const std::string *> ready{nullptr};
std::atomic<bool> logged{false};
}  // namespace

void noteProgress() { mark.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t progressMark() { return mark.load(std::memory_order_relaxed); }

void setReadyReport(const std::string &text) { ready.store(new std::string(text), std::memory_order_release); }
void markReportLogged() { logged.store(true, std::memory_order_release); }

const std::string *readyReport() {
  return logged.load(std::memory_order_acquire) ? nullptr : ready.load(std::memory_order_acquire);
}

}  // namespace crashnote
