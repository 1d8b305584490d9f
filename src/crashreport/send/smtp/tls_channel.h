#pragma once

// TLS over a connected socket (OpenSSL, the library libcurl links here):
// the peer's certificate is verified against the system's store, or the
// given CA file, and must name the host.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace crashnote::send::smtp {

class TlsChannel {
 public:
  // Shakes hands over the blocking socket; throws std::runtime_error with
  // the reason when that fails or the peer cannot be trusted.
  TlsChannel(int fd, const std::string &host, const std::optional<std::string> &caFile);
  ~TlsChannel();
  TlsChannel(const TlsChannel &) = delete;
  TlsChannel &operator=(const TlsChannel &) = delete;

  // As send and recv: bytes moved, 0 for a closed peer, -1 with errorText().
  long write(const char *data, std::size_t size);
  long read(char *buffer, std::size_t size);
  // Decrypted bytes waiting to be read.
  bool pending() const;
  // Whether the last failure was only a time-out.
  bool lastWouldBlock() const { return wouldBlock_; }
  const std::string &errorText() const { return error_; }

 private:
  long result(int n);

  struct Session;
  std::unique_ptr<Session> session_;
  std::string error_;
  bool wouldBlock_ = false;
};

}  // namespace crashnote::send::smtp
