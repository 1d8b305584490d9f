// Sending by web as the sending sequence calls it: the options chose the
// upload, the events frame it, and a failure is the delivery's warning.

#include "src/crashreport/send/web_delivery.h"

#include "src/crashreport/processing/events.h"
#include "src/crashreport/processing/internal_failure.h"
#include "tests/crashreport/send/web/fixture_servers.h"
#include "tests/crashreport/support/scoped_environment.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace crashnote;
using namespace crashnote::send;

namespace {

class WebDelivery : public testing::Test {
 protected:
  WebDelivery() : ctx_(exception_) {
    ctx_.record.options = &ctx_.options;
    ctx_.options.webAddress = "http://127.0.0.1/cn/upload.php";
    test::writeWholeFile(files_.filePath("BugReport.zip"), "PK package bytes");
    attachments_ = {files_.filePath("BugReport.zip")};
    globalHandlers().OnExceptionActionNotify = [this](TCrashNoteExceptionRecord &, TCrashNoteActionType action,
                                                      bool &) {
      events_.push_back("action " + std::to_string(action));
    };
    globalHandlers().OnExceptionErrorNotify = [this](TCrashNoteExceptionRecord &, TCrashNoteActionType action,
                                                     bool &retry) {
      events_.push_back("error " + std::to_string(action));
      retry = retries_-- > 0;
    };
    clearLastWarning();
  }
  ~WebDelivery() override { globalHandlers() = TCrashNoteEvents(); }

  bool send() {
    return sendByWeb(ctx_, attachments_, [](const QString &path) { return "Shown-" + QFileInfo(path).fileName(); });
  }
  std::vector<std::string> framed(int attempts) const {
    std::vector<std::string> expected{"action " + std::to_string(atSendingWebMessage)};
    for (int i = 0; i < attempts; ++i) expected.push_back("error " + std::to_string(atSentWebMessage));
    expected.push_back("action " + std::to_string(atSentWebMessage));
    return expected;
  }

  CaughtException exception_;
  ProcessingContext ctx_;
  QTemporaryDir files_;
  std::vector<QString> attachments_;
  std::vector<std::string> events_;
  int retries_ = 0;
  test::ScopedEnvironment environment_;
};

TEST_F(WebDelivery, PostsThePackageAndTheEventsWebFields) {
  test::WebServer server;
  ctx_.options.webMode = 1;
  ctx_.options.webPort = static_cast<std::uint32_t>(server.port());
  environment_.set("CN_TEST_WEB_USER", "joe");
  ctx_.options.webUser = "%CN_TEST_WEB_USER%";
  ctx_.options.webPassword = "s3cret";
  int fieldRequests = 0;
  globalHandlers().OnCustomWebFieldsRequest = [&](TCrashNoteExceptionRecord &, StringList &fields) {
    EXPECT_TRUE(fields.empty());
    fields = {"order=42", "store=Centro"};
    ++fieldRequests;
  };
  EXPECT_TRUE(send());
  EXPECT_EQ(lastWarning().code, eeNone) << lastWarning().message;
  EXPECT_EQ(fieldRequests, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"action " + std::to_string(atSendingWebMessage),
                                               "action " + std::to_string(atSentWebMessage)}));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/cn/upload.php");
  EXPECT_EQ(requests[0].header("Authorization"), "Basic am9lOnMzY3JldA==");
  const std::string &body = requests[0].body;
  EXPECT_NE(body.find("name=\"order\";\r\n\r\n42\r\n"), std::string::npos) << body;
  EXPECT_NE(body.find("name=\"store\";\r\n\r\nCentro\r\n"), std::string::npos) << body;
  EXPECT_NE(body.find("name=\"cn_upload_file_0\"; filename=\"Shown-BugReport.zip\";\r\n"
                      "Content-Type: application/octet-stream\r\n\r\nPK package bytes\r\n"),
            std::string::npos)
      << body;
}

TEST_F(WebDelivery, AVetoSendsNothing) {
  test::WebServer server;
  ctx_.options.webMode = 1;
  ctx_.options.webPort = static_cast<std::uint32_t>(server.port());
  globalHandlers().OnExceptionActionNotify = [this](TCrashNoteExceptionRecord &, TCrashNoteActionType action,
                                                    bool &execute) {
    events_.push_back("action " + std::to_string(action));
    execute = false;
  };
  EXPECT_FALSE(send());
  EXPECT_EQ(events_, (std::vector<std::string>{"action " + std::to_string(atSendingWebMessage)}));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebDelivery, AFailureIsTheWarningAndRetriesAsTheErrorEventAsks) {
  test::WebServer server;
  ctx_.options.webMode = 1;
  ctx_.options.webAddress = "http://127.0.0.1/status/404";
  ctx_.options.webPort = static_cast<std::uint32_t>(server.port());
  retries_ = 1;
  EXPECT_FALSE(send());
  EXPECT_EQ(events_, framed(2));
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(lastWarning().code, eeWebHTTPError);
  EXPECT_NE(lastWarning().message.find("HTTP error code: 404 (Not Found)"), std::string::npos) << lastWarning().message;
}

TEST_F(WebDelivery, HttpsTrustsTheTestsCaAloneAndGoesThroughTheOptionsProxy) {
  test::WebServer server(test::WebServer::tls);
  test::Proxy proxy;
  ctx_.options.webMode = 2;
  ctx_.options.webAddress = "https://127.0.0.1/cn";
  ctx_.options.webPort = static_cast<std::uint32_t>(server.port());
  ctx_.options.proxyHost = "127.0.0.1";
  ctx_.options.proxyPort = static_cast<std::uint16_t>(proxy.port());
  environment_.set("CRASHNOTE_CA_FILE", QByteArray::fromStdString(server.caFile()));
  EXPECT_TRUE(send()) << lastWarning().message;
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_NE(proxy.log().find("CONNECT 127.0.0.1:" + std::to_string(server.port())), std::string::npos);

  environment_.set("CRASHNOTE_CA_FILE", QByteArray::fromStdString(server.strangerCaFile()));
  EXPECT_FALSE(send());
  EXPECT_EQ(lastWarning().code, eeWebHTTPSError);
  EXPECT_NE(lastWarning().message.find("HTTPS error code: 12045 (The function is unfamiliar with the Certificate "
                                       "Authority that generated the server's certificate.)"),
            std::string::npos)
      << lastWarning().message;
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WebDelivery, FtpStoresThePackageOrWarns) {
  test::FtpServer server;
  QDir(server.root()).mkpath("reports");
  ctx_.options.webMode = 3;
  ctx_.options.webAddress = "ftp://127.0.0.1/reports";
  ctx_.options.webPort = static_cast<std::uint32_t>(server.port());
  ctx_.options.webUser = "joe";
  ctx_.options.webPassword = "s3cret";
  EXPECT_TRUE(send()) << lastWarning().message;
  EXPECT_EQ(test::readWholeFile(QDir(server.root()).filePath("reports/Shown-BugReport.zip")), "PK package bytes");

  ctx_.options.webPassword = "wrong";
  EXPECT_FALSE(send());
  EXPECT_EQ(lastWarning().code, eeWebFTPError);
  EXPECT_NE(lastWarning().message.find("FTP error code: 12015 (530 Authentication failed.)"), std::string::npos)
      << lastWarning().message;
}

}  // namespace
