#pragma once

// The reporter's own socket client on plain blocking IPv4 sockets, with the
// socket log that every error message carries. Errors are raised as
// ECrashNoteSocketError (EAbort when errors are quiet).

#include "src/crashreport/send/smtp/tls_channel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace crashnote::send::smtp {

enum class SocketKind { stream, datagram };

class TCrashNoteClientSocket {
 public:
  using ErrorCallback = std::function<void(const std::string &message)>;
  using SentCallback = std::function<void(std::size_t position, std::size_t total)>;

  TCrashNoteClientSocket(std::string host, std::uint16_t port, SocketKind kind, int timeoutMs);
  virtual ~TCrashNoteClientSocket();
  TCrashNoteClientSocket(const TCrashNoteClientSocket &) = delete;
  TCrashNoteClientSocket &operator=(const TCrashNoteClientSocket &) = delete;

  void connect();
  void disconnect();
  // Bytes sent, in chunks of at most 1024; stops early when the peer takes
  // no more within the time-out.
  std::size_t sendText(const std::string &text);
  // What is available now, without waiting.
  std::string receiveAvailable();
  // Waits up to the time-out for data; empty when none came.
  std::string receive(int timeoutMs);

  int timeoutMs() const { return timeoutMs_; }
  const std::string &socketLog() const { return log_; }
  void appendToLog(const std::string &text) { log_ += text; }
  void setQuietErrors(bool quiet) { quietErrors_ = quiet; }
  void setErrorCallback(ErrorCallback callback) { onError_ = std::move(callback); }
  void setSentCallback(SentCallback callback) { onSent_ = std::move(callback); }
  // From here on every byte goes through TLS, the peer's certificate
  // verified for the host name (against the CA file when one is given).
  void startTls(const std::optional<std::string> &caFile);

  // Raises the error with the socket log appended.
  [[noreturn]] void fail(const std::string &message);

 private:
  // Waits until data can be read; false on time-out.
  bool waitReadable(int timeoutMs);
  void closeAfterError();

  std::string host_;
  std::uint16_t port_;
  SocketKind kind_;
  int timeoutMs_;
  int fd_ = -1;
  bool quietErrors_ = false;
  ErrorCallback onError_;
  SentCallback onSent_;
  std::string log_;
  std::unique_ptr<TlsChannel> tls_;
};

}  // namespace crashnote::send::smtp
