/*
 * SMTP exchanges over the socket client: connectExpecting and command each read one whole reply
 * with readReply, which gathers pieces until replyComplete sees a final line, and check compares
 * that reply's leading code with the accepted ones. Every byte sent or received is appended to the
 * socket log, so a rejected code fails with the whole conversation as its message.
 */
#include "src/crashreport/send/smtp/client_smtp.h"

#include <algorithm>
#include <chrono>

namespace crashnote::send::smtp {

TCrashNoteClientSMTP::TCrashNoteClientSMTP(std::string host, std::uint16_t port, int timeoutMs)
    : TCrashNoteClientSocket(std::move(host), port, SocketKind::stream, timeoutMs) {}

void TCrashNoteClientSMTP::connectExpecting(std::initializer_list<int> codes) {
  connect();
  check(readReply(), codes);
}

std::string TCrashNoteClientSMTP::command(std::string text, std::initializer_list<int> codes,
                                          const std::string &shownInLog) {
  if (!text.ends_with("\r\n")) text += "\r\n";
  // A short count means the socket stopped taking bytes within the time-out; the reply is never
  // read then.
  if (sendText(text) != text.size()) fail("Error into \"send\": \"not every byte was taken\"");
  // The substitute gets its own CR LF because it is logged exactly as given.
  appendToLog(shownInLog.empty() ? text : shownInLog + "\r\n");
  std::string reply = readReply();
  check(reply, codes);
  return reply;
}

bool TCrashNoteClientSMTP::replyComplete(const std::string &reply) {
  if (!reply.ends_with("\r\n") && !reply.ends_with('\n')) return false;
  // The last line: three digits and then a blank or nothing.
  const std::size_t end = reply.size() - (reply.ends_with("\r\n") ? 2 : 1);
  // Trace "250-a\r\n250 ok\r\n": end is the last CR, the search before it finds the first line's
  // LF, and the last line is "250 ok", complete; "250-a\r\n" alone ends on a hyphen and is not.
  const std::size_t previous = reply.rfind('\n', end == 0 ? 0 : end - 1);
  const std::size_t start = previous == std::string::npos || previous >= end ? 0 : previous + 1;
  const std::string_view last(reply.data() + start, end - start);
  if (last.size() < 3 || !std::all_of(last.begin(), last.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return last.size() == 3 || last[3] == ' ';
}

std::string TCrashNoteClientSMTP::readReply() {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs());
  std::string reply;
  // Empty pieces from a timed-out receive do not end the loop; only the deadline does, one
  // time-out for the whole reply rather than per piece.
  while (!replyComplete(reply)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) fail("Socket timeout.");
    const std::string piece = receive(int(left));
    reply += piece;
    appendToLog(piece);
  }
  return reply;
}

int TCrashNoteClientSMTP::replyCode(const std::string &reply) {
  int code = -1;
  // At most nine digits are read, so the code cannot overflow an int; "250 OK" gives 250.
  for (std::size_t i = 0; i < reply.size() && i < 9 && reply[i] >= '0' && reply[i] <= '9'; ++i)
    code = (code < 0 ? 0 : code * 10) + (reply[i] - '0');
  return code;
}

void TCrashNoteClientSMTP::check(const std::string &reply, std::initializer_list<int> codes) {
  const int code = replyCode(reply);
  // The log itself is the message, so fail does not append it a second time.
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) fail(socketLog());
}

}  // namespace crashnote::send::smtp
