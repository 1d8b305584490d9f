#include "src/crashreport/send/web/internet_session.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace crashnote::send::web {

namespace {

constexpr const char *kAgent = "CrashNote";
// More than any tracker's page: a server that answers without end cannot
// fill the memory of the failing program.
constexpr std::size_t kResponseBodyLimit = 16 * 1024 * 1024;

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class HeaderList {
 public:
  explicit HeaderList(const std::vector<std::string> &headers) {
    // WinInet asks no server for "100 Continue"; a server that does not know
    // it would hold every large body for a second.
    add("Expect:");
    for (const std::string &header : headers) add(header);
  }
  ~HeaderList() { curl_slist_free_all(list_); }
  HeaderList(const HeaderList &) = delete;
  HeaderList &operator=(const HeaderList &) = delete;
  curl_slist *get() const { return list_; }

 private:
  void add(const std::string &header) {
    if (curl_slist *longer = curl_slist_append(list_, header.c_str())) list_ = longer;
  }
  curl_slist *list_ = nullptr;
};

// One request's state as curl's callbacks see it.
struct Transfer {
  const Request &request;
  Response &response;
  std::uint64_t sent = 0;
  bool bodyUnreadable = false;
  CURL *curl = nullptr;
};

// Fills curl's buffer chunk by chunk, reporting after each chunk.
std::size_t readBody(char *buffer, std::size_t size, std::size_t count, void *userdata) {
  auto &transfer = *static_cast<Transfer *>(userdata);
  const Request &request = transfer.request;
  const std::size_t capacity = size * count;
  const std::size_t chunk = std::max<std::size_t>(request.chunkSize, 1);
  const std::uint64_t total = request.body->length();
  std::size_t filled = 0;
  while (transfer.sent < total) {
    std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, total - transfer.sent));
    if (capacity - filled < wanted) {
      if (filled > 0) break;
      wanted = capacity;
    }
    const std::optional<std::size_t> got = request.body->read(buffer + filled, wanted);
    if (!got || *got == 0) {
      // A body that ends before its announced length cannot be sent.
      transfer.bodyUnreadable = true;
      return CURL_READFUNC_ABORT;
    }
    filled += *got;
    transfer.sent += *got;
    if (request.progress) request.progress(transfer.sent, total);
  }
  return filled;
}

// curl sends the body again when a kept connection turned out closed.
int rewindBody(void *userdata, curl_off_t offset, int origin) {
  auto &transfer = *static_cast<Transfer *>(userdata);
  if (offset != 0 || origin != SEEK_SET || !transfer.request.body->rewind()) return CURL_SEEKFUNC_CANTSEEK;
  transfer.sent = 0;
  return CURL_SEEKFUNC_OK;
}

// A status line starts a response: an interim one ("100 Continue") or the
// redirect's are dropped with their headers.
void readStatusLine(std::string_view line, Response &response) {
  response.rawHeaders.clear();
  const std::size_t codeStart = line.find(' ');
  const std::string_view rest = codeStart == std::string_view::npos ? std::string_view() : line.substr(codeStart + 1);
  const std::size_t codeEnd = std::min(rest.find(' '), rest.size());
  const std::string_view code = rest.substr(0, codeEnd);
  response.statusIsNumber =
      !code.empty() && std::all_of(code.begin(), code.end(), [](char c) { return std::isdigit((unsigned char)c); });
  response.status = response.statusIsNumber ? std::stol(std::string(code.substr(0, 9))) : 0;
  std::string_view text = codeEnd < rest.size() ? rest.substr(codeEnd + 1) : std::string_view();
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  response.statusText = std::string(text);
}

std::size_t receiveHeader(char *data, std::size_t size, std::size_t count, void *userdata) {
  auto &transfer = *static_cast<Transfer *>(userdata);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) readStatusLine(line, transfer.response);
  transfer.response.rawHeaders.append(line);
  return size * count;
}

int connectionStands(void *userdata, char *, char *, int, int) {
  const Request &request = static_cast<Transfer *>(userdata)->request;
  if (request.connected) request.connected();
  return CURL_PREREQFUNC_OK;
}

std::size_t receiveBody(char *data, std::size_t size, std::size_t count, void *userdata) {
  auto &transfer = *static_cast<Transfer *>(userdata);
  std::string &body = transfer.response.body;
  if (body.size() + size * count > kResponseBodyLimit) return 0;  // ends the transfer
  body.append(data, size * count);
  if (transfer.request.received) {
    curl_off_t announced = -1;
    curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    transfer.request.received(body.size(), announced > 0 ? std::uint64_t(announced) : 0);
  }
  return size * count;
}

std::string urlHost(const std::string &url) {
  std::string host;
  if (CURLU *parsed = curl_url()) {
    char *part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
      host = part;
      curl_free(part);
    }
    curl_url_cleanup(parsed);
  }
  return host;
}

}  // namespace

struct InternetSession::Handle {
  // What the session's requests share: connections, TLS sessions, names
  // and, when asked for, cookies. Each request has an easy handle of its
  // own, so it starts from the session's settings alone (libcurl 7.88
  // loses a cookie engine's start-up list when a handle is reset).
  CURLSH *share = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

bool bypassesProxy(const std::string &host) {
  return host.find('.') == std::string::npos && host.find(':') == std::string::npos;
}

InternetSession::InternetSession(const SessionSettings &settings) : settings_(settings), handle_(new Handle) {
  initialiseCurlOnce();
  CURLSH *share = curl_share_init();
  if (!share) return;
  curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
  curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  if (settings_.cookies) curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  handle_->share = share;
}

InternetSession::~InternetSession() {
  if (handle_->share) curl_share_cleanup(handle_->share);
}

bool InternetSession::isOpen() const { return handle_->share != nullptr; }

Response InternetSession::perform(const Request &request) {
  Response response;
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(handle_->share ? curl_easy_init() : nullptr,
                                                                 curl_easy_cleanup);
  CURL *curl = easy.get();
  if (!curl) {
    response.errorCode = CURLE_FAILED_INIT;
    response.errorText = curl_easy_strerror(CURLE_FAILED_INIT);
    return response;
  }
  curl_easy_setopt(curl, CURLOPT_SHARE, handle_->share);
  // An empty name turns the cookie engine on without reading a file; the
  // cookies it keeps live in the share.
  if (settings_.cookies) curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  Transfer transfer{request, response};
  transfer.curl = curl;
  handle_->errorBuffer[0] = '\0';
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, handle_->errorBuffer);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kAgent);
  // HTTP/1.1 status lines carry the status text that failures show.
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, settings_.stalledTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (settings_.caFile) curl_easy_setopt(curl, CURLOPT_CAINFO, settings_.caFile->c_str());

  const ProxySettings &proxy = settings_.proxy;
  if (proxy.host.empty() || bypassesProxy(urlHost(request.url))) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  } else {
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.host.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    if (!proxy.user.empty() || !proxy.password.empty()) {
      curl_easy_setopt(curl, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
      curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxy.user.c_str());
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxy.password.c_str());
    }
    // FTP's control and data connections can only pass as tunnels.
    if (request.url.starts_with("ftp://")) curl_easy_setopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
  }

  if (request.login) {
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERNAME, request.login->user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, request.login->password.c_str());
  }

  HeaderList headers(request.headers);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, receiveHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, connectionStands);
  curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);

  const curl_off_t length = request.body ? static_cast<curl_off_t>(request.body->length()) : 0;
  // FTP transfers are passive, curl's default.
  if (request.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (request.method == "PUT") {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, length);
  } else if (request.body || request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, length);
  }
  if (request.method != "GET" && request.method != "HEAD" && request.method != "POST" && request.method != "PUT")
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.body) {
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, rewindBody);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
  }

  const CURLcode result = curl_easy_perform(curl);
  // An FTP server's last reply code; HTTP's status lines were read above,
  // the refused tunnel's among them.
  if (request.url.starts_with("ftp://")) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  if (result != CURLE_OK) {
    // A tunnel the proxy opened is no answer of the server's: a failure
    // after it (a certificate refused) must not pass for its "200".
    long serverStatus = 0, tunnelStatus = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &serverStatus);
    curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &tunnelStatus);
    if (serverStatus == 0 && tunnelStatus < 300 && !request.url.starts_with("ftp://")) {
      response.status = 0;
      response.statusText.clear();
    }
    response.errorCode = result;
    response.errorText = handle_->errorBuffer[0] ? handle_->errorBuffer : curl_easy_strerror(result);
    if (transfer.bodyUnreadable) response.errorText = "The data to send could not be read.";
    // curl refuses a status line without a numeric code before showing it;
    // after a request went out, that is the only way to this result.
    long requestBytes = 0;
    curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &requestBytes);
    if (result == CURLE_UNSUPPORTED_PROTOCOL && requestBytes > 0 && !request.url.starts_with("ftp://"))
      response.statusIsNumber = false;
  }
  return response;
}

}  // namespace crashnote::send::web
