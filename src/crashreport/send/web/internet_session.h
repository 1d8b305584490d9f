#pragma once

// The reporter's one HTTP, HTTPS and FTP client, on libcurl. A session is
// one connection cache (and, for a tracker's dialogue, one cookie store)
// that all its requests share. Requests block; time-outs keep a server that
// never answers from holding the reporter.

#include "src/crashreport/send/web/request_body.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crashnote::send::web {

struct ProxySettings {
  std::string host;  // empty: a direct connection
  std::uint16_t port = 8080;
  std::string user;
  std::string password;
};

struct SessionSettings {
  ProxySettings proxy;
  // Kept for all requests of the session (a tracker's login); an upload
  // neither sends nor keeps any.
  bool cookies = false;
  // Trusted certificates instead of the system's store (tests).
  std::optional<std::string> caFile;
  long connectTimeoutSeconds = 30;
  // A transfer that moves no byte for this long has failed.
  long stalledTimeoutSeconds = 60;
};

struct Credentials {
  std::string user;
  std::string password;
};

// Bytes of the body sent so far, and the body's length.
using BodyProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

struct Request {
  // "GET", "HEAD", "POST", or "PUT", which for an "ftp://" address stores
  // the body as a file; "HEAD" on an "ftp://" address only logs in.
  std::string method = "GET";
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  // HTTP basic authentication (sent with the first request), or the FTP
  // login; none: anonymous.
  std::optional<Credentials> login;
  RequestBody *body = nullptr;   // sent with its length announced
  std::size_t chunkSize = 1024;  // the body is read, and reported, in these
  BodyProgress progress;
  // Bytes of the answer's body received so far, and the length its headers
  // announced (0 when they announced none).
  BodyProgress received;
  // Once the connection stands (and a tunnel through the proxy), before
  // the request goes out.
  std::function<void()> connected;
};

struct Response {
  // curl's result: CURLE_OK (0), else the failing call's code and text.
  int errorCode = 0;
  std::string errorText;
  // The last status line's code and text (an FTP server's last reply code),
  // a proxy's refusal of a tunnel among them; 0 when none came. A status
  // line whose code is no number gives statusIsNumber false.
  long status = 0;
  bool statusIsNumber = true;
  std::string statusText;
  std::string rawHeaders;  // of the last response; an FTP server's replies
  std::string body;        // at most 16 MiB: a longer one fails the request

  bool failed() const { return errorCode != 0; }
};

class InternetSession {
 public:
  explicit InternetSession(const SessionSettings &settings);
  ~InternetSession();
  InternetSession(const InternetSession &) = delete;
  InternetSession &operator=(const InternetSession &) = delete;

  // False when the client could not be set up; every request then fails.
  bool isOpen() const;
  Response perform(const Request &request);

 private:
  struct Handle;
  SessionSettings settings_;
  std::unique_ptr<Handle> handle_;
};

// The host of a URL has no dot: a local name that never goes through the
// proxy (WinInet's "<local>").
bool bypassesProxy(const std::string &host);

}  // namespace crashnote::send::web
