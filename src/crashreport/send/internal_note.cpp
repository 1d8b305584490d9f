/*
 * Offers a crash note about a failure of the reporter itself to the support address. After a Yes
 * from the user, the note file goes to the e-mail client as its only attachment, shown under its
 * file name. When the client cannot be reached, the user is told where to send the file by hand.
 * The support address is shared state behind a mutex, so it can be set and read from different
 * threads. installInternalNoteOffer registers a callback whose questions are message boxes run on
 * the GUI thread, and it reads the module options afresh at each offer.
 */
#include "src/crashreport/send/internal_note.h"

#include "src/crashreport/dialogs/gui_thread_call.h"
#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/send/email_client.h"
#include "src/crashreport/state/reporter_state.h"

#include <mutex>
#include <QFileInfo>
#include <QMessageBox>

namespace crashnote::send {

namespace {

// Guards `address`; both the setter and the getter take it.
std::mutex addressMutex;
std::string address = "crashnote-bugs@veldorin.com.br";

constexpr std::chrono::milliseconds kGuiPickup{5000};

const QString kCaption = QStringLiteral("Probably internal bug");

}  // namespace

void setSupportAddress(const std::string &newAddress) {
  std::lock_guard lock(addressMutex);
  address = newAddress;
}

std::string supportAddress() {
  std::lock_guard lock(addressMutex);
  // Returns a copy made under the lock, so a caller never sees the string while setSupportAddress
  // is replacing it.
  return address;
}

bool offerInternalNote(const std::string &notePath, const std::string &message, const OptionValues &options,
                       const NoteQuestions &questions) {
  // On No nothing is sent and the result is false; the failure message is quoted inside the
  // question.
  if (!questions.askToSend("Error: '" + message +
                           "'\r\n\r\nThis is an internal CrashNote bug.\r\nDo you want to send the bug information to "
                           "CrashNote author?"))
    return false;
  // Read once, so the text shown by hand names the same address the note was offered to.
  const std::string to = supportAddress();
  // The body is empty; the note file is the only attachment, shown under its name without folder.
  const EmailMessage note{to, kInternalBugSubject, {}, {QString::fromStdString(notePath)}, [](const QString &path) {
                            return QFileInfo(path).fileName();
                          }};
  // No "mailto:" attempt follows, since that route carries no attachments and the note would be
  // lost.
  if (sendThroughEmailClient(note, options)) return true;
  questions.tellToSendByHand("The e-mail client cannot be reached. Please send the file \"" + notePath + "\" to " + to +
                             ".");
  return false;
}

void installInternalNoteOffer() {
  const auto onGui = [](const std::function<void()> &box) { return dialogs::runOnGuiThread(box, kGuiPickup); };
  const NoteQuestions boxes{[onGui](const std::string &text) {
                              // Starts false, so the answer counts as No unless the box ran and
                              // returned Yes.
                              bool yes = false;
                              onGui([&] {
                                yes = QMessageBox::question(nullptr, kCaption, QString::fromStdString(text)) ==
                                      QMessageBox::Yes;
                              });
                              return yes;
                            },
                            [onGui](const std::string &text) {
                              onGui([&] { QMessageBox::information(nullptr, kCaption, QString::fromStdString(text)); });
                            }};
  // The boxes are copied into the offer, which outlives this function.
  setInternalNoteOffer([boxes](const std::string &notePath, const std::string &message) {
    offerInternalNote(notePath, message, Reporter::instance().moduleOptions().values(), boxes);
  });
}

}  // namespace crashnote::send
