#pragma once

// The upload tests' peers on 127.0.0.1: the Python web and FTP servers of
// this folder and tinyproxy, each a process of the test's own on a port
// chosen when it starts.

#include <optional>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

namespace crashnote::test {

// A fixture script that prints "PORT <n>" once it listens.
class FixtureServer {
 public:
  FixtureServer(const QString &script, const QStringList &arguments);
  ~FixtureServer();
  FixtureServer(const FixtureServer &) = delete;
  FixtureServer &operator=(const FixtureServer &) = delete;

  int port() const { return port_; }
  std::string errors();  // what it wrote to standard error

 private:
  QProcess process_;
  int port_ = 0;
};

// The web server, HTTPS with `tls` (its CA files in caFile() and
// strangerCaFile()), with a certificate out of date when asked.
class WebServer {
 public:
  enum Security { plain, tls, expiredTls };
  explicit WebServer(Security security = plain);
  int port() const { return server_->port(); }
  std::string url(const std::string &path) const;
  std::string caFile() const;
  std::string strangerCaFile() const;

  struct Request {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The value of the first header of that name (any case), if any.
    std::optional<std::string> header(const std::string &name) const;
    // The first file part of a form upload ("cn_upload_file_0").
    std::pair<std::string, std::string> uploadedFile() const;
  };
  // What reached the server, in order.
  std::vector<Request> requests() const;

 private:
  bool tls_;
  QTemporaryDir folder_;
  std::optional<FixtureServer> server_;
};

// User "joe", password "s3cret", writing into root(); "locked" is read-only.
class FtpServer {
 public:
  FtpServer();
  int port() const { return server_->port(); }
  QString root() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  std::optional<FixtureServer> server_;
};

// tinyproxy, asking for a login when one is given.
class Proxy {
 public:
  explicit Proxy(std::optional<std::pair<std::string, std::string>> login = std::nullopt);
  ~Proxy();
  int port() const { return port_; }
  std::string log() const;

 private:
  QTemporaryDir folder_;
  QProcess process_;
  int port_ = 0;
};

// The first file part of a multipart form, given its Content-Type: the
// file name and the bytes; empty when there is none.
std::pair<std::string, std::string> firstFormFile(const std::string &contentType, const std::string &body);

std::string readWholeFile(const QString &path);
void writeWholeFile(const QString &path, const std::string &bytes);

}  // namespace crashnote::test
