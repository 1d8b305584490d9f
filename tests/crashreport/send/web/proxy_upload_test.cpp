#include "src/crashreport/send/web/uploads.h"
#include "tests/crashreport/send/web/fixture_servers.h"
#include "tests/crashreport/support/scoped_environment.h"

#include <gtest/gtest.h>
#include <QDir>

namespace crashnote::send::web {
namespace {

class ProxyUpload : public testing::Test {
 protected:
  ProxyUpload() { test::writeWholeFile(files_.filePath("BugReport.zip"), std::string(40000, 'z') + "end"); }
  std::vector<UploadFile> package() const { return {{files_.filePath("BugReport.zip"), "BugReport.zip"}}; }
  static UploadTarget through(const test::Proxy &proxy, const std::string &host, int port) {
    UploadTarget target;
    target.address.host = host;
    target.address.port = static_cast<std::uint32_t>(port);
    target.address.path = "upload";
    target.session.proxy.host = "127.0.0.1";
    target.session.proxy.port = static_cast<std::uint16_t>(proxy.port());
    target.session.connectTimeoutSeconds = 5;
    target.session.stalledTimeoutSeconds = 10;
    return target;
  }

  QTemporaryDir files_;
};

TEST_F(ProxyUpload, PostsThroughTheProxyButNotForLocalNames) {
  test::Proxy proxy;
  test::WebServer server;
  EXPECT_EQ(uploadByHttp(through(proxy, "127.0.0.1", server.port()), false, {}, package()).result, 0);
  // "localhost" has no dot: a local name, sent directly.
  EXPECT_EQ(uploadByHttp(through(proxy, "localhost", server.port()), false, {}, package()).result, 0);
  // Without a proxy host the environment's proxy is not used either.
  test::ScopedEnvironment environment;
  environment.set("http_proxy", "http://127.0.0.1:" + QByteArray::number(proxy.port()));
  UploadTarget direct = through(proxy, "127.0.0.1", server.port());
  direct.session.proxy.host.clear();
  EXPECT_EQ(uploadByHttp(direct, false, {}, package()).result, 0);

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_NE(requests[0].header("Via").value_or("").find("tinyproxy"), std::string::npos);
  EXPECT_NE(requests[0].body.find(std::string(40000, 'z') + "end"), std::string::npos);
  EXPECT_EQ(requests[1].header("Via"), std::nullopt);
  EXPECT_EQ(requests[2].header("Via"), std::nullopt);
}

TEST_F(ProxyUpload, LogsInToTheProxy) {
  test::Proxy proxy(std::pair{std::string("proxyuser"), std::string("proxypass")});
  test::WebServer server;
  UploadTarget target = through(proxy, "127.0.0.1", server.port());
  target.session.proxy.user = "proxyuser";
  target.session.proxy.password = "proxypass";
  EXPECT_EQ(uploadByHttp(target, false, {}, package()).result, 0);
  ASSERT_EQ(server.requests().size(), 1u);
  // The proxy's login is the proxy's alone.
  EXPECT_EQ(server.requests()[0].header("Proxy-Authorization"), std::nullopt);

  // tinyproxy refuses a wrong login with "401 Unauthorized".
  target.session.proxy.password = "wrong";
  const UploadOutcome outcome = uploadByHttp(target, false, {}, package());
  EXPECT_EQ(outcome.result, 401);
  EXPECT_EQ(uploadWarning("HTTP", outcome), "HTTP error code: 401 (Unauthorized)");
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ProxyUpload, TunnelsHttpsAndFtp) {
  test::Proxy proxy(std::pair{std::string("proxyuser"), std::string("proxypass")});
  test::WebServer secureServer(test::WebServer::tls);
  UploadTarget target = through(proxy, "127.0.0.1", secureServer.port());
  target.session.proxy.user = "proxyuser";
  target.session.proxy.password = "proxypass";
  target.session.caFile = secureServer.caFile();
  EXPECT_EQ(uploadByHttp(target, true, {}, package()).result, 0);
  EXPECT_EQ(secureServer.requests().size(), 1u);
  EXPECT_NE(proxy.log().find("CONNECT 127.0.0.1:" + std::to_string(secureServer.port())), std::string::npos)
      << proxy.log();

  // A certificate refused inside the tunnel is no answer of the server's.
  target.session.caFile = secureServer.strangerCaFile();
  EXPECT_EQ(uploadByHttp(target, true, {}, package()).result, 12045);
  EXPECT_EQ(secureServer.requests().size(), 1u);
  target.session.caFile = secureServer.caFile();

  // The refused tunnel is the proxy's answer, not a failure of the client.
  target.session.proxy.password = "wrong";
  const UploadOutcome refused = uploadByHttp(target, true, {}, package());
  EXPECT_EQ(refused.result, 401);
  EXPECT_EQ(refused.responseText, "Unauthorized");

  test::FtpServer ftpServer;
  UploadTarget ftp = through(proxy, "127.0.0.1", ftpServer.port());
  ftp.session.proxy = target.session.proxy;
  ftp.session.proxy.password = "proxypass";
  ftp.address.user = "joe";
  ftp.address.password = "s3cret";
  ftp.address.path.clear();
  const UploadOutcome stored = uploadByFtp(ftp, package());
  EXPECT_EQ(stored.result, 0) << stored.responseText;
  EXPECT_EQ(test::readWholeFile(QDir(ftpServer.root()).filePath("BugReport.zip")), std::string(40000, 'z') + "end");
  EXPECT_NE(proxy.log().find("CONNECT 127.0.0.1:" + std::to_string(ftpServer.port())), std::string::npos);
}

}  // namespace
}  // namespace crashnote::send::web
