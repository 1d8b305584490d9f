#pragma once

// The crash note of a failure of the reporter itself, offered to the
// reporter's vendor through the user's e-mail client (never "mailto:").

#include "src/crashreport/config/option_values.h"

#include <functional>
#include <string>

namespace crashnote::send {

inline constexpr const char *kInternalBugSubject = "CrashNote 6.0.6 critical bug.";

// Where the note goes; replaceable, so that nothing but a real offer ever
// reaches the vendor.
void setSupportAddress(const std::string &address);
std::string supportAddress();

struct NoteQuestions {
  // The yes/no box "Probably internal bug"; true for Yes.
  std::function<bool(const std::string &text)> askToSend;
  // The information box when the e-mail client cannot be reached.
  std::function<void(const std::string &text)> tellToSendByHand;
};

// Asks, and on Yes hands the note to the e-mail client; true when it took it.
// The e-mail client gets the environment the options allow children.
bool offerInternalNote(const std::string &notePath, const std::string &message, const OptionValues &options,
                       const NoteQuestions &questions);

// Offers every crash note with boxes on the GUI thread.
void installInternalNoteOffer();

}  // namespace crashnote::send
