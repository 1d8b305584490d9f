#include "src/crashreport/processing/component.h"

#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/state/interception_state.h"
#include "src/crashreport/state/reporter_state.h"

#include <algorithm>

namespace crashnote {

namespace {

std::string notPresentMessage() {
  return "\r\nCannot use a 'TCrashNote' component in module \"" + programFileName() +
         "\", without activate CrashNote.\r\nTo activate CrashNote use the new IDE \"Project/CrashNote Options...\" "
         "menu.";
}

}  // namespace

TCrashNote::TCrashNote(QObject *owner) : QObject(owner) {
  if (!Reporter::instance().isActive()) throw CrashNoteNotPresent(notPresentMessage());
  TCrashNoteList::instance().add(this);
}

TCrashNote::~TCrashNote() { TCrashNoteList::instance().remove(this); }

TCrashNoteList &TCrashNoteList::instance() {
  // Never destroyed: a component held by a static of a library is destroyed
  // at exit after the list would be, and still removes itself from it.
  static TCrashNoteList *const list = [] {
    InsideReporter inside;
    return new TCrashNoteList;
  }();
  return *list;
}

void TCrashNoteList::add(TCrashNote *component) {
  // The reporter's own memory, never one of the program's leaks.
  InsideReporter inside;
  std::lock_guard lock(mutex_);
  components_.push_back(component);
}

void TCrashNoteList::remove(TCrashNote *component) {
  std::lock_guard lock(mutex_);
  std::erase(components_, component);
}

std::vector<TCrashNoteEvents> TCrashNoteList::newestFirst() const {
  std::lock_guard lock(mutex_);
  std::vector<TCrashNoteEvents> events;
  for (auto it = components_.rbegin(); it != components_.rend(); ++it)
    events.push_back(static_cast<const TCrashNoteEvents &>(**it));
  return events;
}

std::size_t TCrashNoteList::count() const {
  std::lock_guard lock(mutex_);
  return components_.size();
}

}  // namespace crashnote
