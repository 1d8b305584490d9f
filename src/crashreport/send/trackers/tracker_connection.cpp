/*
 * Carries out the requests of a tracker dialogue over one web session. Each request is prepared
 * with a page and a method, given fields and files, and sent; its redirects are followed by hand
 * until an answer names no next page. The URL is the origin and base path built once from the
 * address. GET fields go into its query, and POST fields go into a form or multipart body. Every
 * answer kept gives both the raw page for the form helpers and a blanked copy with the document
 * name for the checks.
 */
#include "src/crashreport/send/trackers/tracker_connection.h"

#include "src/crashreport/send/trackers/ascii_text.h"
#include "src/crashreport/send/web/multipart_body.h"

#include <algorithm>
#include <QUrl>

namespace crashnote::send::trackers {

namespace {

// The value of the last header of that name in the raw headers.
std::optional<std::string> headerValue(const std::string &rawHeaders, std::string_view name) {
  std::optional<std::string> value;
  // Names match by prefix without regard to case, with the colon included, so a longer header name
  // that begins the same way does not match. A later line overwrites an earlier one.
  const std::string wanted = loweredAscii(name) + ":";
  std::size_t start = 0;
  while (start < rawHeaders.size()) {
    std::size_t end = rawHeaders.find('\n', start);
    if (end == std::string::npos) end = rawHeaders.size();
    const std::string_view line(rawHeaders.data() + start, end - start);
    if (loweredAscii(line.substr(0, wanted.size())) == wanted) value = trimmedAscii(line.substr(wanted.size()));
    start = end + 1;
  }
  return value;
}

// Where an answer sends the dialogue next: a refresh header on a 200, the
// location of a 301, 302 or 303.
std::optional<std::string> nextPage(const web::Response &answer) {
  if (answer.status == 200) {
    std::optional<std::string> refresh = headerValue(answer.rawHeaders, "Refresh");
    if (!refresh) return std::nullopt;
    const std::size_t url = loweredAscii(*refresh).find("url=");
    // A refresh value such as "0; URL=view.php" gives "view.php". The search runs on a lower-cased
    // copy, and its offset is used on the original.
    return url == std::string::npos ? *refresh : trimmedAscii(refresh->substr(url + 4));
  }
  if (answer.status == 301 || answer.status == 302 || answer.status == 303)
    return headerValue(answer.rawHeaders, "Location");
  return std::nullopt;
}

std::string documentNameOf(const std::string &url) {
  const QString path = QUrl(QString::fromStdString(url)).path();
  // Takes the part after the last "/" of the path, which is empty for a path ending in "/".
  // Without any "/", lastIndexOf gives -1, so the whole path is taken.
  return path.mid(path.lastIndexOf('/') + 1).toStdString();
}

std::string joinedFields(const FormFields &fields, bool encodeNames) {
  std::string joined;
  for (const auto &[name, value] : fields) {
    if (!joined.empty()) joined += '&';
    // Values are always escaped. Names are escaped only when asked, as pageUrl does for a query.
    joined += (encodeNames ? encodeFormValue(name) : name) + "=" + encodeFormValue(value);
  }
  return joined;
}

// The body seen as a dialogue's checks see it.
std::string blanked(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return (unsigned char)c < 32; }, ' ');
  return text;
}

int percentOf(std::uint64_t done, std::uint64_t total) {
  // A total of 0 counts as done. For example, 512 done of 2048 gives 25, and anything beyond the
  // total is held at 100.
  return int(std::min<std::uint64_t>(100, total == 0 ? 100 : done * 100 / total));
}

}  // namespace

std::string encodeFormValue(std::string_view value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(value.size());
  for (const char c : value) {
    // Only ASCII letters and digits pass unchanged. A blank becomes "%20", and each byte of a
    // multibyte character is escaped on its own.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += digits[(unsigned char)c >> 4];
      encoded += digits[(unsigned char)c & 15];
    }
  }
  return encoded;
}

THTTPConnectionBase::THTTPConnectionBase(const ConnectionSettings &settings) : settings_(settings) {
  const web::WebAddress &address = settings_.address;
  // The port is always written out. A path "mantis" gives the base path "/mantis/", and no path
  // gives "/".
  origin_ = address.scheme + "://" + address.host + ":" + std::to_string(address.portOrDefault());
  basePath_ = "/" + (address.path.empty() ? std::string() : address.path + "/");
  // The login's cookies must last for the session.
  settings_.session.cookies = true;
}

THTTPConnectionBase::~THTTPConnectionBase() = default;

void THTTPConnectionBase::open() {
  statusNotification(tsConnecting, 0);
  session_ = std::make_unique<web::InternetSession>(settings_.session);
  // The dialogue's send catches this ConnectionFailure.
  if (!session_->isOpen())
    throw ConnectionFailure("Cannot create an HTTP connection with the host: " + settings_.address.host);
  statusNotification(tsConnected, 0);
}

void THTTPConnectionBase::close() {
  statusNotification(tsClosing, 0);
  session_.reset();
  statusNotification(tsClosed, 0);
}

void THTTPConnectionBase::statusNotification(int, int) {}

void THTTPConnectionBase::prepare(std::string page, RequestMethod method) {
  page_ = std::move(page);
  method_ = method;
  // The redirect target is cleared along with the fields and files, so each new request starts
  // from its page.
  absoluteUrl_.clear();
  fields_.clear();
  files_.clear();
}

void THTTPConnectionBase::addField(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

void THTTPConnectionBase::addFile(std::string name, QString path) { files_.push_back({std::move(name), path}); }

std::string THTTPConnectionBase::pageUrl() const {
  if (!absoluteUrl_.empty()) return absoluteUrl_;
  std::string url = origin_ + basePath_ + page_;
  // Fields of a GET go into the query, after "&" when the page already holds one. For example,
  // "bug_update_page.php" with bug_id 12 gives ".../bug_update_page.php?bug_id=12".
  if (method_ == RequestMethod::Get && !fields_.empty())
    url += (page_.find('?') == std::string::npos ? "?" : "&") + joinedFields(fields_, true);
  return url;
}

web::Request THTTPConnectionBase::requestFor(const std::string &url, web::RequestBody *&body,
                                             std::unique_ptr<web::RequestBody> &owner) {
  web::Request request;
  request.url = url;
  request.chunkSize = kChunkSize;
  const web::WebAddress &address = settings_.address;
  // The basic authentication goes to the tracker's own host alone, not to
  // wherever a redirect points.
  const QUrl target(QString::fromStdString(url));
  // A URL without a port is taken at the address's port here, so it passes the port comparison.
  if ((!address.user.empty() || !address.password.empty()) &&
      target.host().compare(QString::fromStdString(address.host), Qt::CaseInsensitive) == 0 &&
      target.port(int(address.portOrDefault())) == int(address.portOrDefault()))
    request.login = web::Credentials{address.user, address.password};
  if (method_ == RequestMethod::PostForm) {
    request.method = "POST";
    request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    owner = std::make_unique<web::TextBody>(joinedFields(fields_, false));
  } else if (method_ == RequestMethod::PostMultipart) {
    request.method = "POST";
    const std::string boundary = web::makeBoundary();
    request.headers.push_back("Content-Type: multipart/form-data; boundary=" + boundary);
    std::vector<web::FormPart> parts;
    for (const auto &[name, value] : fields_) parts.push_back({name, value, false, {}});
    for (const File &file : files_) parts.push_back({file.name, {}, true, file.path});
    owner = std::make_unique<web::MultipartBody>(boundary, parts);
  }
  // The body pointer points into owner, which the caller keeps until perform returns. A GET leaves
  // both empty.
  body = owner.get();
  request.body = body;
  // The upload reports its own percentage, and the progress window maps it onto 25 to 100.
  request.progress = [this](std::uint64_t done, std::uint64_t total) {
    statusNotification(tsTransfer, percentOf(done, total));
  };
  // The answer's share of the bar: from 95 to 100; a missing length counts
  // as one byte.
  request.received = [this](std::uint64_t done, std::uint64_t announced) {
    // For example, 500 received of 1000 gives 95 + 2 = 97. With no length announced, any byte
    // received gives 100.
    statusNotification(tsTransfer,
                       int(std::min<std::uint64_t>(100, 95 + 5 * done / std::max<std::uint64_t>(announced, 1))));
  };
  return request;
}

bool THTTPConnectionBase::send() {
  response_.clear();
  // A send without open() opens the session first.
  if (!session_) open();
  std::string url = pageUrl();
  for (int redirects = 0;; ++redirects) {
    web::RequestBody *body = nullptr;
    std::unique_ptr<web::RequestBody> owner;
    const web::Response answer = session_->perform(requestFor(url, body, owner));
    if (answer.failed()) {
      keep(answer, url);
      response_.errorCode = answer.errorCode;
      response_.errorText = answer.errorText;
      return false;
    }
    // After kMostRedirects redirects, the answer is kept as it stands, even if it is itself a
    // redirect.
    const std::optional<std::string> next = redirects < kMostRedirects ? nextPage(answer) : std::nullopt;
    if (!next) {
      keep(answer, url);
      statusNotification(tsRequestDone, 0);
      return true;
    }
    // Followed as a browser does: a GET without fields or files.
    const QUrl resolved = QUrl(QString::fromStdString(url)).resolved(QUrl(QString::fromStdString(*next)));
    // prepare() clears absoluteUrl_, so the target is set after it.
    prepare(std::string(), RequestMethod::Get);
    absoluteUrl_ = resolved.toString(QUrl::FullyEncoded).toStdString();
    url = absoluteUrl_;
  }
}

void THTTPConnectionBase::keep(const web::Response &answer, const std::string &url) {
  response_.statusCode = answer.status;
  response_.statusText = answer.statusText;
  response_.rawHeaders = answer.rawHeaders;
  response_.page = answer.body;
  response_.body = blanked(answer.body);
  // The document name comes from the last URL followed, so a check sees the page a redirect led
  // to.
  response_.documentName = documentNameOf(url);
}

}  // namespace crashnote::send::trackers
