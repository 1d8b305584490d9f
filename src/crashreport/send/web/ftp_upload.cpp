#include "src/crashreport/send/web/uploads.h"

#include <curl/curl.h>
#include <QFileInfo>
#include <QUrl>

namespace crashnote::send::web {

namespace {

constexpr std::size_t kChunkSize = 1024;
// No WinInet code tells of a local file that cannot be read: curl's does.
constexpr int kFileNotOpened = CURLE_READ_ERROR;

std::string serverUrl(const WebAddress &address) {
  std::string url = "ftp://" + address.host;
  if (address.port != 0) url += ":" + std::to_string(address.port);
  return url + "/";
}

// The path, a "/" when it has none at its end, and the file name; every
// character but the folders' "/" escaped, so that "#" or "?" stay part of
// the name.
std::string remoteName(const WebAddress &address, const QString &shownName) {
  std::string name = address.path;
  if (!name.empty() && name.back() != '/') name += '/';
  name += QFileInfo(shownName).fileName().toStdString();
  return QUrl::toPercentEncoding(QByteArray::fromStdString(name), "/").toStdString();
}

UploadOutcome failed(const Response &response) { return failedRequest(response, lastReply(response.rawHeaders)); }

}  // namespace

UploadOutcome uploadByFtp(const UploadTarget &target, const std::vector<UploadFile> &files) {
  if (files.empty()) return {};
  const auto progress = [&target](UploadStage stage, std::uint64_t total, std::uint64_t done) {
    if (target.progress) target.progress(stage, total, done);
  };
  std::vector<const UploadFile *> existing;
  std::uint64_t total = 0;
  for (const UploadFile &file : files) {
    const QFileInfo info(file.path);
    if (!info.isFile()) continue;
    existing.push_back(&file);
    total += static_cast<std::uint64_t>(info.size());
  }
  progress(UploadStage::connecting, total, 0);

  SessionSettings settings = target.session;
  settings.cookies = false;
  InternetSession session(settings);
  const WebAddress &address = target.address;
  // Logging in first tells a refused login from a refused file, as
  // connecting to an FTP server does with WinInet.
  Request login;
  login.method = "HEAD";
  login.url = serverUrl(address);
  login.login = Credentials{address.user, address.password};
  if (address.user.empty() && address.password.empty()) login.login.reset();
  Response response = session.perform(login);
  if (response.failed()) return failed(response);
  progress(UploadStage::connected, total, 0);

  for (const UploadFile *file : existing) {
    FileBody body(file->path);
    if (!body.isOpen()) return {kFileNotOpened, "Cannot open the file \"" + file->path.toStdString() + "\"."};
    Request store = login;
    store.method = "PUT";
    store.url = serverUrl(address) + remoteName(address, file->shownName);
    store.body = &body;
    store.chunkSize = kChunkSize;
    store.progress = [&](std::uint64_t done, std::uint64_t) { progress(UploadStage::sending, total, done); };
    response = session.perform(store);
    if (response.failed()) return failed(response);
  }
  return {};
}

}  // namespace crashnote::send::web
