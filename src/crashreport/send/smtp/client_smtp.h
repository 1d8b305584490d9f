#pragma once

// The SMTP side of the socket client: commands and their replies.

#include "src/crashreport/send/smtp/client_socket.h"

#include <initializer_list>
#include <string>

namespace crashnote::send::smtp {

class TCrashNoteClientSMTP : public TCrashNoteClientSocket {
 public:
  TCrashNoteClientSMTP(std::string host, std::uint16_t port, int timeoutMs);

  // Connects; the greeting must carry one of the codes.
  void connectExpecting(std::initializer_list<int> codes);
  // Sends the command (CR LF added unless it ends with one) and checks the
  // reply's code; returns the whole reply. The log shows `shownInLog` in
  // place of the command when it is given (a password stays out of it).
  std::string command(std::string text, std::initializer_list<int> codes, const std::string &shownInLog = {});

  // Reads one reply to its last line (the code followed by a blank or the
  // line's end; continuation lines carry a hyphen).
  std::string readReply();
  static bool replyComplete(const std::string &reply);
  // The run of digits at the reply's start; -1 when there is none.
  static int replyCode(const std::string &reply);

 private:
  void check(const std::string &reply, std::initializer_list<int> codes);
};

}  // namespace crashnote::send::smtp
