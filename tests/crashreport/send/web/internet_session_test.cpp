#include "src/crashreport/send/web/internet_session.h"

#include "tests/crashreport/send/web/fixture_servers.h"

#include <gtest/gtest.h>

namespace crashnote::send::web {
namespace {

SessionSettings trackerSettings() {
  SessionSettings settings;
  settings.cookies = true;
  return settings;
}

Response get(InternetSession &session, const std::string &url) {
  Request request;
  request.url = url;
  return session.perform(request);
}

TEST(InternetSession, KeepsCookiesOnlyWhenAskedAndForItsOwnRequests) {
  test::WebServer server;
  {
    InternetSession tracker(trackerSettings());
    const Response set = get(tracker, server.url("/cookie/set"));
    EXPECT_EQ(set.status, 200);
    EXPECT_NE(set.rawHeaders.find("Set-Cookie: session=c00k1e"), std::string::npos) << set.rawHeaders;
    EXPECT_EQ(get(tracker, server.url("/next")).body, "received 0 bytes");
  }
  InternetSession later(trackerSettings());
  get(later, server.url("/after"));
  InternetSession upload(SessionSettings{});
  get(upload, server.url("/cookie/set"));
  get(upload, server.url("/next"));

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[1].header("Cookie"), "session=c00k1e");
  EXPECT_EQ(requests[2].header("Cookie"), std::nullopt);
  EXPECT_EQ(requests[4].header("Cookie"), std::nullopt);
  EXPECT_EQ(requests[4].method, "GET");
}

TEST(InternetSession, PostsABodyInTheCallersChunksWithItsHeaders) {
  test::WebServer server;
  InternetSession session(trackerSettings());
  TextBody body(std::string(10000, 'x'));
  std::vector<std::uint64_t> progress;
  Request request;
  request.method = "POST";
  request.url = server.url("/status/201");
  request.headers = {"Content-Type: application/x-www-form-urlencoded", "X-Tracker: Mantis"};
  request.body = &body;
  request.chunkSize = 4096;
  request.progress = [&](std::uint64_t done, std::uint64_t total) {
    EXPECT_EQ(total, 10000u);
    progress.push_back(done);
  };
  const Response response = session.perform(request);
  EXPECT_FALSE(response.failed()) << response.errorText;
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.statusText, "Created");
  EXPECT_EQ(progress, (std::vector<std::uint64_t>{4096, 8192, 10000}));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, std::string(10000, 'x'));
  EXPECT_EQ(requests[0].header("X-Tracker"), "Mantis");
  EXPECT_EQ(requests[0].header("Content-Length"), "10000");
  EXPECT_EQ(requests[0].header("Transfer-Encoding"), std::nullopt);
}

TEST(InternetSession, AnAnswerWithoutEndEndsTheRequest) {
  test::WebServer server;
  InternetSession session(SessionSettings{});
  const Response response = get(session, server.url("/endless"));
  EXPECT_EQ(response.errorCode, 23);  // CURLE_WRITE_ERROR
  EXPECT_EQ(response.status, 200);
  EXPECT_LE(response.body.size(), 16u * 1024 * 1024);
  EXPECT_GT(response.body.size(), 15u * 1024 * 1024);
}

TEST(InternetSession, AFailingCallGivesCurlsCodeAndText) {
  const int closedPort = [] {
    test::WebServer gone;
    return gone.port();
  }();
  InternetSession session(SessionSettings{});
  const Response response = get(session, "http://127.0.0.1:" + std::to_string(closedPort) + "/");
  EXPECT_EQ(response.errorCode, 7);  // CURLE_COULDNT_CONNECT
  EXPECT_NE(response.errorText.find("127.0.0.1"), std::string::npos) << response.errorText;
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(get(session, "file:///etc/passwd").errorCode, 1);  // only HTTP, HTTPS and FTP
}

}  // namespace
}  // namespace crashnote::send::web
