#include "tests/crashreport/send/web/fixture_servers.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>
#include <string_view>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace crashnote::test {

namespace {

// How long, in milliseconds, a fixture script has to print its port line before the constructor
// gives up.
constexpr int kStartMilliseconds = 20000;

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port that nothing listens on just now; tinyproxy cannot take port 0.
int freePort() {
  // Binding to port 0 lets the kernel pick an unused port, which getsockname then reports. The
  // socket is closed before the port is returned, so the port is only known to be free at that
  // moment; the Proxy constructor retries for this reason.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
  ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

// A successful connect means something listens on the port; Proxy uses this to tell when tinyproxy
// is ready.
bool accepts(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = loopback(port);
  const bool connected = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  ::close(socket);
  return connected;
}

// Asks the process to end, and kills it only if it has not finished within 5 seconds. A process
// that is not running is left alone.
void stop(QProcess &process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

}  // namespace

FixtureServer::FixtureServer(const QString &script, const QStringList &arguments) {
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(QStringLiteral(CRASHNOTE_PYTHON3), QStringList{script} + arguments);
  // Waits in steps of 200 ms until a whole line is available, the deadline passes or the script
  // exits. A script that exits or stays silent leaves no "PORT " line, so the constructor throws
  // with whatever the script wrote to standard error.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
  while (!process_.canReadLine() && std::chrono::steady_clock::now() < deadline &&
         process_.state() != QProcess::NotRunning)
    process_.waitForReadyRead(200);
  const QByteArray line = process_.readLine().trimmed();
  if (!line.startsWith("PORT "))
    throw std::runtime_error("fixture " + script.toStdString() + " did not start: " + errors());
  // "PORT " is five characters long, so mid(5) is the number: "PORT 8123" gives port_ 8123.
  port_ = line.mid(5).toInt();
}

FixtureServer::~FixtureServer() { stop(process_); }

std::string FixtureServer::errors() { return process_.readAllStandardError().toStdString(); }

// Any security other than plain means TLS. With TLS the script gets the temporary folder itself
// through --tls-dir, which is the same folder that caFile() and strangerCaFile() point into.
WebServer::WebServer(Security security) : tls_(security != plain) {
  QDir(folder_.path()).mkpath("record");
  QStringList arguments{"--record", folder_.filePath("record")};
  if (tls_) arguments << "--tls-dir" << folder_.path();
  if (security == expiredTls) arguments << "--expired";
  // server_ is declared after folder_, so it is destroyed first: the script is stopped before its
  // folder is removed.
  server_.emplace(QStringLiteral(CRASHNOTE_HTTP_FIXTURE), arguments);
}

std::string WebServer::url(const std::string &path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port()) + path;
}

std::string WebServer::caFile() const { return folder_.filePath("ca.pem").toStdString(); }
std::string WebServer::strangerCaFile() const { return folder_.filePath("stranger-ca.pem").toStdString(); }

// Compares names without regard to case, as HTTP header names are, and returns only the first
// match.
std::optional<std::string> WebServer::Request::header(const std::string &name) const {
  for (const auto &[key, value] : headers)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  return std::nullopt;
}

std::vector<WebServer::Request> WebServer::requests() const {
  std::vector<Request> requests;
  const QDir record(folder_.filePath("record"));
  // Each .json record holds the method, the path and the headers as [name, value] pairs. Its body
  // is in the file of the same name with .body in place of .json; a missing body file reads as
  // empty.
  for (const QString &name : record.entryList({"*.json"}, QDir::Files, QDir::Name)) {
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(readWholeFile(record.filePath(name)))).object();
    Request request;
    request.method = json["method"].toString().toStdString();
    request.path = json["path"].toString().toStdString();
    for (const QJsonValue &header : json["headers"].toArray())
      request.headers.emplace_back(header[0].toString().toStdString(), header[1].toString().toStdString());
    QString bodyName = name;
    bodyName.replace(".json", ".body");
    request.body = readWholeFile(record.filePath(bodyName));
    requests.push_back(std::move(request));
  }
  return requests;
}

std::pair<std::string, std::string> WebServer::Request::uploadedFile() const {
  return firstFormFile(header("Content-Type").value_or(""), body);
}

FtpServer::FtpServer() {
  server_.emplace(QStringLiteral(CRASHNOTE_FTP_FIXTURE), QStringList{"--root", folder_.path()});
}

Proxy::Proxy(std::optional<std::pair<std::string, std::string>> login) {
  // A port taken meanwhile by another test's server makes tinyproxy end:
  // then it tries the next one.
  for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
    const int port = freePort();
    std::string config = "Port " + std::to_string(port) +
                         "\nListen 127.0.0.1\nTimeout 60\nMaxClients 20\nAllow 127.0.0.1\nLogLevel Info\nLogFile \"" +
                         folder_.filePath("tinyproxy.log").toStdString() + "\"\n";
    if (login) config += "BasicAuth " + login->first + " " + login->second + "\n";
    writeWholeFile(folder_.filePath("tinyproxy.conf"), config);
    // -d keeps tinyproxy in the foreground, so QProcess tracks it and stop() can end it.
    process_.start(QStringLiteral("/usr/bin/tinyproxy"), {"-d", "-c", folder_.filePath("tinyproxy.conf")});
    // Checks up to 100 times, 50 ms apart, while tinyproxy runs. If tinyproxy exits, for example
    // because the port was taken, the wait ends early.
    for (int wait = 0; wait < 100 && process_.state() != QProcess::NotRunning; ++wait) {
      if (accepts(port)) {
        port_ = port;
        break;
      }
      process_.waitForFinished(50);
    }
    // A process that still runs but never accepted a connection is stopped before the next attempt
    // reuses process_.
    if (port_ == 0) stop(process_);
  }
  if (port_ == 0) throw std::runtime_error("tinyproxy did not start: " + log());
}

Proxy::~Proxy() { stop(process_); }

std::string Proxy::log() const { return readWholeFile(folder_.filePath("tinyproxy.log")); }

// Takes the boundary from after "boundary=" to the end of the Content-Type, with quotes removed.
// It returns the text of the first filename="..." in the body, and the bytes from the blank line
// after it up to the next CRLF, "--", boundary. If any of these markers is missing, both strings
// are empty.
std::pair<std::string, std::string> firstFormFile(const std::string &contentType, const std::string &body) {
  static constexpr std::string_view boundaryKey = "boundary=", nameKey = "filename=\"";
  const std::size_t boundaryAt = contentType.find(boundaryKey);
  if (boundaryAt == std::string::npos) return {};
  std::string boundary = contentType.substr(boundaryAt + boundaryKey.size());
  std::erase(boundary, '"');
  const std::size_t nameAt = body.find(nameKey);
  if (nameAt == std::string::npos) return {};
  const std::size_t name = nameAt + nameKey.size();
  const std::size_t nameEnd = body.find('"', name);
  // The content starts after the first empty line that follows the file name, that is after the
  // part's headers; start + 4 skips that CRLF CRLF.
  const std::size_t start = body.find("\r\n\r\n", name);
  if (nameEnd == std::string::npos || start == std::string::npos) return {};
  // The CRLF before the next boundary belongs to the framing, so it is left out of the file's
  // bytes.
  const std::size_t end = body.find("\r\n--" + boundary, start);
  if (end == std::string::npos) return {};
  return {body.substr(name, nameEnd - name), body.substr(start + 4, end - start - 4)};
}

std::string readWholeFile(const QString &path) {
  QFile file(path);
  // A missing or unreadable file reads as an empty string.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void writeWholeFile(const QString &path, const std::string &bytes) {
  QFile file(path);
  // Truncate replaces any earlier contents. A file that cannot be opened is not written, and no
  // error is reported.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes.data(), qint64(bytes.size()));
}

}  // namespace crashnote::test
