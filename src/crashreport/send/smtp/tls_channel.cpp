/*
 * Runs TLS over a socket that is already connected, through OpenSSL and a socket BIO of its own
 * that sends with MSG_NOSIGNAL. The constructor sets up the context, the certificate store and the
 * host check, then performs the handshake. From then on the Session owns the SSL objects until
 * destruction, which sends close_notify first. write and read turn OpenSSL's results into
 * send/recv-style counts through result(), which records the error text and whether the failure
 * was only a wait.
 */
#include "src/crashreport/send/smtp/tls_channel.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <sys/socket.h>

namespace crashnote::send::smtp {

namespace {

// Takes the oldest queued OpenSSL error and drops the rest. With nothing queued it falls back to
// errno, which callers zero before each call so that a stale value is not reported.
std::string openSslError() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return errno ? std::strerror(errno) : "unknown error";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// Only dotted IPv4 text counts as an address; anything else, IPv6 literals included, is treated as
// a name.
bool isIpAddress(const std::string &host) {
  in_addr address{};
  return ::inet_pton(AF_INET, host.c_str(), &address) == 1;
}

// OpenSSL's own socket BIO writes with write(), so a peer that closed would
// end the program with SIGPIPE (also the close_notify of a shutdown); this
// one sends with MSG_NOSIGNAL.
int socketOf(BIO *bio) { return int(reinterpret_cast<std::intptr_t>(BIO_get_data(bio))); }

// Marking these failures as retryable lets SSL_get_error report WANT_READ or WANT_WRITE instead of
// a hard failure.
bool retryable(long n) { return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR); }

int socketWrite(BIO *bio, const char *data, int size) {
  BIO_clear_retry_flags(bio);
  const long n = ::send(socketOf(bio), data, std::size_t(size), MSG_NOSIGNAL);
  if (retryable(n)) BIO_set_retry_write(bio);
  return int(n);
}

int socketRead(BIO *bio, char *buffer, int size) {
  BIO_clear_retry_flags(bio);
  const long n = ::recv(socketOf(bio), buffer, std::size_t(size), 0);
  if (retryable(n)) BIO_set_retry_read(bio);
  return int(n);
}

// Only a flush is answered as done; every other control gets 0.
long socketControl(BIO *, int command, long, void *) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

BIO *socketBio(int fd) {
  // Built once per process. No destroy callback is set, so freeing the BIO never closes fd.
  static BIO_METHOD *const method = [] {
    BIO_METHOD *m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "CrashNote socket");
    BIO_meth_set_write(m, socketWrite);
    BIO_meth_set_read(m, socketRead);
    BIO_meth_set_ctrl(m, socketControl);
    return m;
  }();
  BIO *bio = BIO_new(method);
  if (!bio) return nullptr;
  BIO_set_data(bio, reinterpret_cast<void *>(std::intptr_t(fd)));
  BIO_set_init(bio, 1);
  return bio;
}

}  // namespace

// Freed in reverse order: the SSL, which also frees its BIO, before the context it was made from.
struct TlsChannel::Session {
  SSL_CTX *context = nullptr;
  SSL *ssl = nullptr;
  ~Session() {
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    if (context) SSL_CTX_free(context);
  }
};

TlsChannel::TlsChannel(int fd, const std::string &host, const std::optional<std::string> &caFile)
    : session_(std::make_unique<Session>()) {
  // Clears errors left by earlier calls, so that openSslError reports this handshake's errors.
  ERR_clear_error();
  Session &s = *session_;
  s.context = SSL_CTX_new(TLS_client_method());
  if (!s.context) throw std::runtime_error(openSslError());
  SSL_CTX_set_min_proto_version(s.context, TLS1_2_VERSION);
  // A given CA file replaces the system store rather than adding to it.
  const int loaded = caFile ? SSL_CTX_load_verify_locations(s.context, caFile->c_str(), nullptr)
                            : SSL_CTX_set_default_verify_paths(s.context);
  if (loaded != 1) throw std::runtime_error(openSslError());
  // With SSL_VERIFY_PEER, an unverified chain or a wrong host fails SSL_connect.
  SSL_CTX_set_verify(s.context, SSL_VERIFY_PEER, nullptr);
  s.ssl = SSL_new(s.context);
  BIO *bio = s.ssl ? socketBio(fd) : nullptr;
  if (!bio) throw std::runtime_error(openSslError());
  // One BIO serves both directions.
  SSL_set_bio(s.ssl, bio, bio);
  // An address is matched against the certificate's IP entries. A name is sent as SNI and must
  // match the certificate.
  if (isIpAddress(host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(s.ssl), host.c_str());
  } else {
    SSL_set_tlsext_host_name(s.ssl, host.c_str());
    SSL_set1_host(s.ssl, host.c_str());
  }
  errno = 0;
  if (SSL_connect(s.ssl) != 1) {
    const long verified = SSL_get_verify_result(s.ssl);
    // The verification result names the precise reason, so it is preferred over the generic error
    // queue. If the constructor throws, session_ is already built and frees whatever was made.
    if (verified != X509_V_OK) throw std::runtime_error(X509_verify_cert_error_string(verified));
    throw std::runtime_error(openSslError());
  }
}

TlsChannel::~TlsChannel() = default;

long TlsChannel::result(int n) {
  wouldBlock_ = false;
  if (n > 0) return n;
  const int reason = SSL_get_error(session_->ssl, n);
  // A clean close_notify from the peer reads as 0, like recv on a closed socket.
  if (reason == SSL_ERROR_ZERO_RETURN) return 0;
  // A socket time-out shows up as WANT_READ or WANT_WRITE through the BIO's retry flags, or as
  // SYSCALL with EAGAIN. Both still return -1, only with wouldBlock_ set.
  if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE ||
      (reason == SSL_ERROR_SYSCALL && (errno == EAGAIN || errno == EWOULDBLOCK)))
    wouldBlock_ = true;
  error_ = openSslError();
  return -1;
}

long TlsChannel::write(const char *data, std::size_t size) {
  errno = 0;
  return result(SSL_write(session_->ssl, data, int(size)));
}

long TlsChannel::read(char *buffer, std::size_t size) {
  errno = 0;
  return result(SSL_read(session_->ssl, buffer, int(size)));
}

// Counts bytes already decrypted and buffered inside OpenSSL, which polling the socket would not
// show.
bool TlsChannel::pending() const { return SSL_pending(session_->ssl) > 0; }

}  // namespace crashnote::send::smtp
