/*
 * Sends the web fields and the files that exist as one multipart form in a single POST over HTTP
 * or HTTPS, reporting connecting, connected and sending to the target's callback. A fresh boundary
 * is used for both the body and its Content-Type header, and the session's perform does the
 * transfer with cookies off.
 */
#include "src/crashreport/send/web/uploads.h"

#include <QUrl>

namespace crashnote::send::web {

namespace {

constexpr std::size_t kChunkSize = 1024;

// The path as written in the option, with what a URL cannot hold escaped.
std::string urlFor(const WebAddress &address, bool secure) {
  std::string url = secure ? "https://" : "http://";
  url += address.host;
  if (address.port != 0) url += ":" + std::to_string(address.port);
  url += "/";
  // Characters in the second argument stay as written, so a query or fragment in the option
  // reaches the server as it is; a space becomes %20.
  url += QUrl::toPercentEncoding(QByteArray::fromStdString(address.path), "!#$%&'()*+,/:;=?@[]~").toStdString();
  return url;
}

}  // namespace

UploadOutcome uploadByHttp(const UploadTarget &target, bool secure, const std::vector<std::string> &webFields,
                           const std::vector<UploadFile> &files) {
  // With no files nothing is sent, not even the fields.
  if (files.empty()) return {};
  const auto progress = [&target](UploadStage stage, std::uint64_t total, std::uint64_t done) {
    if (target.progress) target.progress(stage, total, done);
  };
  const std::string boundary = makeBoundary();
  MultipartBody body(boundary, webFields, files);
  progress(UploadStage::connecting, body.length(), 0);

  SessionSettings settings = target.session;
  settings.cookies = false;
  InternetSession session(settings);
  Request request;
  request.method = "POST";
  request.url = urlFor(target.address, secure);
  request.headers = {"Content-Type: multipart/form-data; boundary=" + boundary};
  if (!target.address.user.empty() || !target.address.password.empty())
    request.login = Credentials{target.address.user, target.address.password};
  request.body = &body;
  request.chunkSize = kChunkSize;
  request.connected = [&] { progress(UploadStage::connected, body.length(), 0); };
  request.progress = [&](std::uint64_t done, std::uint64_t total) { progress(UploadStage::sending, total, done); };

  const Response response = session.perform(request);
  // A status line that came, or one whose code was no number, is taken as the server's answer even
  // when curl failed after it; a curl error is reported only when neither came.
  if (response.status != 0 || !response.statusIsNumber) return answeredRequest(response);
  if (response.failed()) return failedRequest(response, {});
  return answeredRequest(response);
}

}  // namespace crashnote::send::web
