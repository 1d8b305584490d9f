/*
 * Plain IPv4 socket client for stream and datagram use: connect resolves the host, opens the
 * descriptor with send and receive time-outs and starts a fresh log, and startTls then moves every
 * later read and write onto a TLS channel over the same descriptor. sendText and receiveAvailable
 * go through TLS when it is on and through the raw descriptor otherwise. Every failure goes
 * through fail, usually after closeAfterError where the connection can no longer be used, and
 * raises with the log appended.
 */
#include "src/crashreport/send/smtp/client_socket.h"

#include "src/crashreport/exceptions/exceptions.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace crashnote::send::smtp {

namespace {

constexpr std::size_t kChunkSize = 1024;

// The first IPv4 address of the name; the resolver's reason when it has none.
std::optional<in_addr> firstAddress(const std::string &host, std::string &reason) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo *found = nullptr;
  const int failed = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (failed != 0 || !found) {
    // With EAI_SYSTEM the resolver's reason is in errno rather than in the returned code.
    reason = failed == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(failed);
    return std::nullopt;
  }
  // The AF_INET hint makes the first result an IPv4 address, so the cast to sockaddr_in holds; the
  // address is copied out before the list is freed.
  const in_addr address = reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  return address;
}

// An interrupted call counts as blocked too, so it ends a send loop or a receive loop instead of
// failing.
bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

TCrashNoteClientSocket::TCrashNoteClientSocket(std::string host, std::uint16_t port, SocketKind kind, int timeoutMs)
    : host_(std::move(host)), port_(port), kind_(kind), timeoutMs_(timeoutMs) {}

TCrashNoteClientSocket::~TCrashNoteClientSocket() {
  // The TLS channel works on the descriptor, so it is released before the descriptor closes.
  tls_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void TCrashNoteClientSocket::fail(const std::string &message) {
  std::string text = message;
  // The log is appended unless a non-empty log already appears in the message, as it does for the
  // SMTP code check.
  if (log_.empty() || text.find(log_) == std::string::npos) text += "\r\nSocket log:\r\n" + log_;
  // The callback sees the full text even when quiet errors turn the throw into EAbort.
  if (onError_) onError_(text);
  if (quietErrors_) throw EAbort();
  throw ECrashNoteSocketError(text);
}

void TCrashNoteClientSocket::closeAfterError() {
  tls_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void TCrashNoteClientSocket::connect() {
  fd_ = ::socket(AF_INET, kind_ == SocketKind::stream ? SOCK_STREAM : SOCK_DGRAM, 0);
  if (fd_ < 0) fail("Invalid socket: \"" + std::string(std::strerror(errno)) + "\".");
  // Blocking, but never for longer than the time-out: a peer that stops
  // reading, or a host that never answers the connection, ends in an error.
  const timeval limit{timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000};
  ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  // The time-out above is split into seconds and microseconds: 2500 ms gives 2 seconds and 500000
  // microseconds.
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port_);
  std::string reason;
  // An unknown name is refused here: 0.0.0.0, where Windows leaves it and
  // fails, is this machine for Linux.
  const std::optional<in_addr> address = firstAddress(host_, reason);
  if (address) {
    peer.sin_addr = *address;
    if (::connect(fd_, reinterpret_cast<const sockaddr *>(&peer), sizeof peer) != 0) reason = std::strerror(errno);
  }
  // An empty reason is the only sign that both the lookup and the connect succeeded; otherwise the
  // descriptor is closed before raising.
  if (!reason.empty()) {
    closeAfterError();
    fail("Connection error: \"" + reason + "\"");
  }
  // The address bytes are in network order, so printing them one by one gives the dotted form; the
  // log restarts with this line.
  const auto *ip = reinterpret_cast<const unsigned char *>(&peer.sin_addr);
  char line[64];
  std::snprintf(line, sizeof line, "Connected to %d.%d.%d.%d port %d\r\n", ip[0], ip[1], ip[2], ip[3], int(port_));
  log_ = line;
}

void TCrashNoteClientSocket::disconnect() {
  tls_.reset();
  if (fd_ >= 0) {
    const int closed = ::close(fd_);
    // The descriptor is forgotten before a close error is raised, so the destructor does not close
    // it again.
    fd_ = -1;
    if (closed != 0) fail("Cannot close the socket: \"" + std::string(std::strerror(errno)) + "\"");
  }
  log_.clear();
}

void TCrashNoteClientSocket::startTls(const std::optional<std::string> &caFile) {
  try {
    // The channel's runtime_error becomes a socket error after the connection is dropped.
    tls_ = std::make_unique<TlsChannel>(fd_, host_, caFile);
  } catch (const std::runtime_error &e) {
    closeAfterError();
    fail("TLS error: \"" + std::string(e.what()) + "\"");
  }
}

std::size_t TCrashNoteClientSocket::sendText(const std::string &text) {
  std::size_t position = 0;
  while (position < text.size()) {
    // 2500 bytes go out as 1024, 1024 and 452, and the callback sees 1024, 2048 and 2500.
    const std::size_t size = std::min(kChunkSize, text.size() - position);
    long sent;
    bool blocked;
    std::string reason;
    if (tls_) {
      sent = tls_->write(text.data() + position, size);
      blocked = sent < 0 && tls_->lastWouldBlock();
      reason = tls_->errorText();
    } else {
      // A peer that closed must not end the program with SIGPIPE; the
      // chunks before the last are one stream for the kernel to pack.
      const bool last = position + size == text.size();
      sent = ::send(fd_, text.data() + position, size, MSG_NOSIGNAL | (last ? 0 : MSG_MORE));
      blocked = sent < 0 && wouldBlock(errno);
      reason = std::strerror(errno);
    }
    if (sent <= 0) {
      // A send that timed out stops the loop and returns the bytes sent so far; any other failure,
      // or zero bytes taken, drops the connection and raises.
      if (blocked) break;
      closeAfterError();
      fail("Error into \"send\": \"" + (sent == 0 ? std::string("connection closed") : reason) + "\"");
    }
    // A partial send advances by what was taken, so the next chunk starts where the kernel
    // stopped.
    position += std::size_t(sent);
    if (onSent_) onSent_(position, text.size());
  }
  return position;
}

std::string TCrashNoteClientSocket::receiveAvailable() {
  std::string data;
  char buffer[16384];
  // Reads only while bytes are ready now: the poll waits zero milliseconds, and bytes the TLS
  // channel already holds are checked first.
  while ((tls_ && tls_->pending()) || waitReadable(0)) {
    long n;
    std::string reason;
    bool blocked;
    if (tls_) {
      n = tls_->read(buffer, sizeof buffer);
      blocked = n < 0 && tls_->lastWouldBlock();
      reason = tls_->errorText();
    } else {
      n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
      blocked = n < 0 && wouldBlock(errno);
      reason = std::strerror(errno);
    }
    if (n < 0 && blocked) break;
    if (n < 0) {
      closeAfterError();
      fail("Error into \"recv\": \"" + reason + "\"");
    }
    if (n == 0) {
      // A closed stream ends what can come; said once nothing more is left.
      if (kind_ == SocketKind::stream && data.empty()) {
        closeAfterError();
        fail("Error into \"recv\": \"Connection closed by the peer.\"");
      }
      break;
    }
    data.append(buffer, std::size_t(n));
    if (kind_ == SocketKind::datagram) break;  // one answer, never two run together
  }
  return data;
}

std::string TCrashNoteClientSocket::receive(int timeoutMs) {
  // Bytes the TLS channel already holds do not show on the descriptor, so they are returned
  // without polling; an empty string means the time-out passed with nothing readable.
  if ((tls_ && tls_->pending()) || waitReadable(timeoutMs)) return receiveAvailable();
  return {};
}

bool TCrashNoteClientSocket::waitReadable(int timeoutMs) {
  // After closeAfterError the descriptor is -1, so a later read finds nothing instead of polling.
  if (fd_ < 0) return false;
  pollfd watched{fd_, POLLIN, 0};
  int ready;
  do ready = ::poll(&watched, 1, timeoutMs);
  while (ready < 0 && errno == EINTR);
  return ready > 0;
}

}  // namespace crashnote::send::smtp
