/*
 * Tests uploadByHttp against the fixture web server, which records each request it gets. Each test
 * builds a Package folder with a text file, a 5000-byte binary and a listed but missing file.
 * targetFor sets the host, port, path and short timeouts, and can collect progress. The tests
 * check the exact multipart body, headers and progress of a POST, and that no request is made
 * without files. They also check how names are escaped, how statuses, dropped and slow answers and
 * connection failures map to a result, text and warning, and how HTTPS certificates are checked.
 */
#include "src/crashreport/send/web/uploads.h"
#include "tests/crashreport/send/web/fixture_servers.h"

#include <gtest/gtest.h>
#include <regex>

namespace crashnote::send::web {
namespace {

using test::WebServer;

// A folder with the files of a package: text, every byte value, and one
// that is listed but missing.
class Package {
 public:
  Package() {
    std::string binary;
    // i * 7 mod 256 takes every byte value from 0 to 255, so CR, LF, NUL and high bytes must all
    // survive the upload unchanged.
    for (int i = 0; i < 5000; ++i) binary += char(i * 7 % 256);
    test::writeWholeFile(path("report.txt"), "The register failed.\r\n");
    test::writeWholeFile(path("BugReport.zip"), binary);
  }
  QString path(const QString &name) const { return folder_.filePath(name); }
  std::string bytes(const QString &name) const { return test::readWholeFile(path(name)); }
  std::vector<UploadFile> files() const {
    return {{path("report.txt"), "report__PC1__20261213152000.txt"},
            {path("missing.log"), "missing.log"},
            {path("BugReport.zip"), "BugReport.zip"}};
  }

 private:
  QTemporaryDir folder_;
};

struct Progress {
  std::vector<UploadStage> stages;
  std::vector<std::uint64_t> sent;
  std::uint64_t total = 0;
};

UploadTarget targetFor(const std::string &host, int port, const std::string &path, Progress *progress = nullptr) {
  UploadTarget target;
  target.address.host = host;
  target.address.port = static_cast<std::uint32_t>(port);
  target.address.path = path;
  target.session.connectTimeoutSeconds = 5;
  // Short timeouts bound how long a failing case can wait.
  target.session.stalledTimeoutSeconds = 2;
  if (progress)
    target.progress = [progress](UploadStage stage, std::uint64_t total, std::uint64_t done) {
      // A stage is recorded only when it differs from the last one, so repeated sending calls give
      // one "sending" entry while every byte count is kept.
      if (progress->stages.empty() || progress->stages.back() != stage) progress->stages.push_back(stage);
      if (stage == UploadStage::sending) progress->sent.push_back(done);
      progress->total = total;
    };
  return target;
}

std::string boundaryOf(const WebServer::Request &request) {
  // The boundary must be 27 dashes followed by 12 uppercase hex digits. Any other Content-Type
  // gives an empty string, and the test fails.
  static const std::regex contentType("multipart/form-data; boundary=(-{27}[0-9A-F]{12})");
  std::smatch match;
  const std::string value = request.header("Content-Type").value_or("");
  return std::regex_match(value, match, contentType) ? match[1].str() : std::string();
}

TEST(HttpUpload, PostsTheFieldsAndTheExistingFilesByteForByte) {
  WebServer server;
  Package package;
  Progress progress;
  UploadTarget target = targetFor("127.0.0.1", server.port(), "upload/form.php?x=1", &progress);
  target.address.user = "joe";
  target.address.password = "s3cret";
  // Each field is split at its first "=" only, so "note=a=b" sends note with the value a=b.
  // "bare", which has no "=", is sent with an empty value. The user and password give the
  // Authorization header.
  const UploadOutcome outcome =
      uploadByHttp(target, false, {"product=Register 2.1", "note=a=b", "bare"}, package.files());
  EXPECT_EQ(outcome.result, 0) << outcome.responseText;

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const WebServer::Request &request = requests[0];
  EXPECT_EQ(request.method, "POST");
  // A path given without a leading slash is sent with one, and its query is kept.
  EXPECT_EQ(request.path, "/upload/form.php?x=1");
  EXPECT_EQ(request.header("User-Agent"), "CrashNote");
  EXPECT_EQ(request.header("Authorization"), "Basic am9lOnMzY3JldA==");
  EXPECT_EQ(request.header("Cookie"), std::nullopt);
  EXPECT_EQ(request.header("Expect"), std::nullopt);
  const std::string b = boundaryOf(request);
  ASSERT_FALSE(b.empty()) << request.header("Content-Type").value_or("none");
  // Every field and file is a part that ends in CRLF. Files are named by their index in the list,
  // so the missing second file leaves a gap: the report is cn_upload_file_0 and the zip is
  // cn_upload_file_2. The body ends with the boundary followed by "--".
  const std::string expected =
      "--" + b + "\r\nContent-Disposition: form-data; name=\"product\";\r\n\r\nRegister 2.1\r\n" +  //
      "--" + b + "\r\nContent-Disposition: form-data; name=\"note\";\r\n\r\na=b\r\n" +              //
      "--" + b + "\r\nContent-Disposition: form-data; name=\"bare\";\r\n\r\n\r\n" +                 //
      "--" + b +
      "\r\nContent-Disposition: form-data; name=\"cn_upload_file_0\"; filename=\"report__PC1__20261213152000.txt\";"
      "\r\nContent-Type: application/octet-stream\r\n\r\n" +
      package.bytes("report.txt") + "\r\n" +  //
      "--" + b +
      "\r\nContent-Disposition: form-data; name=\"cn_upload_file_2\"; filename=\"BugReport.zip\";"
      "\r\nContent-Type: application/octet-stream\r\n\r\n" +
      package.bytes("BugReport.zip") + "\r\n" +  //
      "--" + b + "--\r\n";
  EXPECT_EQ(request.body, expected);
  // The whole body size is declared up front in Content-Length, and no Expect header is sent.
  EXPECT_EQ(request.header("Content-Length"), std::to_string(expected.size()));

  EXPECT_EQ(progress.stages, (std::vector{UploadStage::connecting, UploadStage::connected, UploadStage::sending}));
  EXPECT_EQ(progress.total, expected.size());
  ASSERT_FALSE(progress.sent.empty());
  // Progress counts the whole body in steps of 1024 bytes, with the last step capped at the body
  // size; a 2500-byte body would give 1024, 2048, 2500.
  for (std::size_t i = 0; i < progress.sent.size(); ++i)
    EXPECT_EQ(progress.sent[i], std::min<std::uint64_t>((i + 1) * 1024, expected.size()));
}

TEST(HttpUpload, SendsNoLoginWithoutUserAndPasswordAndNothingWithoutFiles) {
  WebServer server;
  Package package;
  // The first upload has files but no fields and no login. The second has fields but no files and
  // must send nothing, so exactly one request is recorded. An empty path becomes "/".
  EXPECT_EQ(uploadByHttp(targetFor("127.0.0.1", server.port(), ""), false, {}, package.files()).result, 0);
  EXPECT_EQ(uploadByHttp(targetFor("127.0.0.1", server.port(), ""), false, {"a=b"}, {}).result, 0);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/");
  EXPECT_EQ(requests[0].header("Authorization"), std::nullopt);
}

TEST(HttpUpload, EscapesQuotesAndLineBreaksInNames) {
  WebServer server;
  Package package;
  const std::vector<UploadFile> files{{package.path("report.txt"), "a\"b\r\nX-Injected: 1.txt"}};
  ASSERT_EQ(uploadByHttp(targetFor("127.0.0.1", server.port(), ""), false, {"x\"y=1"}, files).result, 0);
  const std::string body = server.requests().at(0).body;
  // A quote, CR and LF are sent as %22, %0D and %0A, so a name cannot close its quoted value or
  // start a new header line.
  EXPECT_NE(body.find("name=\"x%22y\";"), std::string::npos) << body;
  EXPECT_NE(body.find("filename=\"a%22b%0D%0AX-Injected: 1.txt\";"), std::string::npos) << body;
}

// One path on the fixture server, with the result, reply text and warning expected for it.
struct AnswerCase {
  const char *path;
  int result;
  const char *responseText;
  const char *warning;
};

class HttpAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(HttpAnswer, GivesTheResultAndTheWarning) {
  WebServer server;
  Package package;
  const UploadOutcome outcome =
      uploadByHttp(targetFor("127.0.0.1", server.port(), GetParam().path), false, {}, package.files());
  EXPECT_EQ(outcome.result, GetParam().result);
  EXPECT_EQ(outcome.responseText, GetParam().responseText);
  // The warning is the label, "error code:" and the result, followed by the reply text in
  // parentheses when there is any.
  EXPECT_EQ(uploadWarning("HTTP", outcome), GetParam().warning);
  // Redirects are not followed; every case reached the server once.
  EXPECT_EQ(server.requests().size(), 1u);
}

// For the statuses, the result is the status code and the text is its reason phrase. "weird" gives
// 0x7FFFFFFF (2147483647) with no text, so its warning has no parentheses.
INSTANTIATE_TEST_SUITE_P(
    Statuses, HttpAnswer,
    testing::Values(AnswerCase{"status/404", 404, "Not Found", "HTTP error code: 404 (Not Found)"},
                    AnswerCase{"status/302", 302, "Found", "HTTP error code: 302 (Found)"},
                    AnswerCase{"status/500", 500, "Internal Server Error",
                               "HTTP error code: 500 (Internal Server Error)"},
                    AnswerCase{"weird", 0x7FFFFFFF, "", "HTTP error code: 2147483647"},
                    AnswerCase{"drop", 12030, "The connection with the server has been terminated.",
                               "HTTP error code: 12030 (The connection with the server has been terminated.)"},
                    AnswerCase{"slow", 12002, "The request has timed out.",
                               "HTTP error code: 12002 (The request has timed out.)"}));

TEST(HttpUpload, ConnectionFailuresGiveTheirInternetErrors) {
  Package package;
  // The server is started and destroyed inside the lambda, so its port was just in use and now
  // nothing listens on it.
  const int closedPort = [] {
    WebServer gone;
    return gone.port();
  }();
  UploadOutcome outcome = uploadByHttp(targetFor("127.0.0.1", closedPort, ""), false, {}, package.files());
  EXPECT_EQ(outcome.result, 12029);
  EXPECT_EQ(outcome.responseText, "The attempt to connect to the server failed.");
  // The .invalid top-level domain is reserved and never resolves, so the name lookup itself fails.
  outcome = uploadByHttp(targetFor("no-such-host.invalid", 80, ""), false, {}, package.files());
  EXPECT_EQ(outcome.result, 12007);
}

TEST(HttpsUpload, VerifiesTheCertificateAndTheHostName) {
  WebServer server(WebServer::tls);
  Package package;
  UploadTarget target = targetFor("127.0.0.1", server.port(), "secure");
  // The server's own CA file is given, so verification passes and the upload succeeds.
  target.session.caFile = server.caFile();
  EXPECT_EQ(uploadByHttp(target, true, {"a=b"}, package.files()).result, 0);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].body.find(package.bytes("BugReport.zip")), std::string::npos);

  // A CA that did not sign the server's certificate makes the upload fail with 12045.
  target.session.caFile = server.strangerCaFile();
  UploadOutcome outcome = uploadByHttp(target, true, {}, package.files());
  EXPECT_EQ(outcome.result, 12045);
  EXPECT_EQ(uploadWarning("HTTPS", outcome),
            "HTTPS error code: 12045 (The function is unfamiliar with the Certificate Authority that generated the "
            "server's certificate.)");

  // The certificate names 127.0.0.1 only.
  target.address.host = "localhost";
  // With the right CA but the wrong host name the upload fails, and the count staying at 1 shows
  // that no request from either failed handshake reached the server.
  target.session.caFile = server.caFile();
  EXPECT_EQ(uploadByHttp(target, true, {}, package.files()).result, 12038);
  EXPECT_EQ(server.requests().size(), 1u);

  WebServer expired(WebServer::expiredTls);
  target = targetFor("127.0.0.1", expired.port(), "secure");
  target.session.caFile = expired.caFile();
  // With the right CA and host name, an expired certificate alone gives 12037, and no request is
  // recorded.
  const UploadOutcome outOfDate = uploadByHttp(target, true, {}, package.files());
  EXPECT_EQ(outOfDate.result, 12037);
  EXPECT_EQ(outOfDate.responseText,
            "SSL certificate date that was received from the server is bad. The certificate is expired.");
  EXPECT_TRUE(expired.requests().empty());
}

}  // namespace
}  // namespace crashnote::send::web
