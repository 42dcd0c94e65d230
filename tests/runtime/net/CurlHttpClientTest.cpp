// Form posts against a server on the loopback: the body as sent, replies, the reply cap,
// servers that never answer, refused connections and refused protocols.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/core/EventLog.h"
#include "runtime/net/CurlHttpClient.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/net/FormEncoding.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TestHttpServer.h"

namespace pb::runtime {
namespace {

using test::TestHttpServer;

// Replies and errors are counted rather than flagged, so a callback that fires twice shows up. The
// number of polls tells whether a poll blocked.
struct Outcome {
  int replies = 0;
  int errors = 0;
  std::string reply;
  int code = 0;
  std::string message;
  int polls = 0;
};

// Posts and polls as the main loop does, a few ms apart, until an outcome arrives (bounded).
Outcome post(CurlHttpClient& client, const std::string& url, const HttpFields& fields) {
  Outcome o;
  client.postForm(
      url, fields,
      [&](const std::string& r) {
        ++o.replies;
        o.reply = r;
      },
      [&](int code, const std::string& m) {
        ++o.errors;
        o.code = code;
        o.message = m;
      });
  // The loop ends at the first outcome. The bound of 4000 rounds with 2 ms sleeps comes to at
  // least 8 seconds, well above the 400 ms limit set in the time-out test.
  for (int i = 0; i < 4000 && o.replies + o.errors == 0; ++i) {
    client.poll();
    ++o.polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int i = 0; i < 5; ++i) client.poll();  // nothing more may arrive
  return o;
}

TEST(CurlHttpClient, PostsEncodedFieldsAndDeliversTheReply) {
  TestHttpServer server(TestHttpServer::replying("17|a|b"));
  ASSERT_NE(server.port(), 0);
  test::LogCapture capture;
  CurlHttpClient client(capture.log());
  HttpFields fields{{"id", "0"}, {"os", "wia"}, {"notifyDeviceId", ""}, {"note", "a b&c=d/ż"}};
  Outcome o = post(client, server.url("/apps/newUser.php"), fields);
  EXPECT_EQ(o.replies, 1);
  EXPECT_EQ(o.errors, 0);
  EXPECT_EQ(o.reply, "17|a|b");
  EXPECT_EQ(client.active(), 0);
  std::string request = server.lastRequest();
  EXPECT_EQ(request.rfind("POST /apps/newUser.php HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  // Matching from the blank line to the end checks the whole body. Fields go out sorted by name,
  // not as listed above; the empty one keeps its "=", and ż becomes its two UTF-8 bytes, %C5%BC.
  EXPECT_TRUE(request.ends_with("\r\n\r\nid=0&note=a%20b%26c%3Dd%2F%C5%BC&notifyDeviceId=&os=wia"))
      << request;
  auto entries = capture.entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0]["kind"], "http");
  EXPECT_EQ(entries[0]["url"], server.url("/apps/newUser.php"));
  // The log holds the value as given, before any escaping.
  EXPECT_EQ(entries[0]["fields"]["note"], "a b&c=d/ż");
}

TEST(CurlHttpClient, ReplyAboveTheCapIsAnError) {
  // With a length header the transfer stops before the body; without one, once the cap is hit.
  for (bool sendLength : {true, false}) {
    SCOPED_TRACE(sendLength ? "with Content-Length" : "without Content-Length");
    // 70000 bytes exceed the cap of 65536 either way. No part of the body may arrive as a reply,
    // even when the excess is noticed only during the transfer.
    TestHttpServer server(TestHttpServer::replying(std::string(70000, 'x'), 200, sendLength));
    EventLog log;
    CurlHttpClient client(log);
    Outcome o = post(client, server.url(), {{"a", "1"}});
    EXPECT_EQ(o.replies, 0);
    EXPECT_EQ(o.errors, 1);
    EXPECT_NE(o.message.find("larger than 65536"), std::string::npos) << o.message;
  }
  // Sent without a length, so the count of received bytes is what meets the limit exactly.
  TestHttpServer server(TestHttpServer::replying(std::string(65536, 'y'), 200, false));
  EventLog log;
  CurlHttpClient client(log);
  EXPECT_EQ(post(client, server.url(), {}).reply.size(), 65536u);  // exactly the cap is fine
}

TEST(CurlHttpClient, ServerThatNeverAnswersTimesOutWhilePollStaysNonBlocking) {
  TestHttpServer server(TestHttpServer::hanging());
  HttpLimits limits;
  // Short enough for a quick test, yet long enough for many polls: at 2 ms apart about 200 fit in,
  // and more than 20 are still reached if a sleep takes several times longer than asked.
  limits.totalTimeoutMs = 400;
  EventLog log;
  CurlHttpClient client(log, limits);
  Outcome o = post(client, server.url(), {{"a", "1"}});
  EXPECT_EQ(o.replies, 0);
  EXPECT_EQ(o.errors, 1);
  EXPECT_EQ(o.code, CURLE_OPERATION_TIMEDOUT) << o.message;
  // A poll that waited for the server would have seen the time-out on its first or second call.
  EXPECT_GT(o.polls, 20);
  // The server saw the request, so the time ran out waiting for the answer and not while
  // connecting.
  EXPECT_GE(server.requests(), 1);
}

// One code parameter carries two kinds of number: a curl error when the transfer fails, and the
// HTTP status, such as 500, when the server did answer.
TEST(CurlHttpClient, RefusedConnectionBadStatusAndForeignProtocolsAreErrors) {
  TestHttpServer failing(TestHttpServer::replying("error", 500));
  struct Case {
    std::string url;
    int code;
  };
  for (const Case& c :
       {Case{"http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/", CURLE_COULDNT_CONNECT},
        Case{failing.url("/x"), 500}, Case{"file:///etc/passwd", CURLE_UNSUPPORTED_PROTOCOL},
        Case{"ftp://127.0.0.1/", CURLE_UNSUPPORTED_PROTOCOL}}) {
    SCOPED_TRACE(c.url);
    EventLog log;
    CurlHttpClient client(log);
    Outcome o = post(client, c.url, {{"a", "1"}});
    EXPECT_EQ(o.replies, 0);
    EXPECT_EQ(o.errors, 1);
    EXPECT_EQ(o.code, c.code) << o.message;
  }
}

TEST(CurlHttpClient, CancelledRequestDeliversNothing) {
  TestHttpServer server(TestHttpServer::replying("ok"));
  EventLog log;
  CurlHttpClient client(log);
  int calls = 0;
  HttpRequestId id = client.postForm(
      server.url(), {}, [&](const std::string&) { ++calls; }, [&](int, const std::string&) { ++calls; });
  // One poll before the cancel lets the transfer start, so a request already under way is
  // cancelled. The 50 polls after it leave at least 100 ms for a stray answer to turn up.
  client.poll();
  client.cancel(id);
  for (int i = 0; i < 50; ++i) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client.active(), 0);
}

TEST(FormEncoding, KeepsUnreservedAndEscapesTheRest) {
  EXPECT_EQ(FormEncoding::escape("aZ09-_.~"), "aZ09-_.~");
  // A space turns into %20, not the "+" that forms also allow, and a literal plus is escaped as
  // %2B, so the two cannot be confused.
  EXPECT_EQ(FormEncoding::escape(" +&=%\n"), "%20%2B%26%3D%25%0A");
  EXPECT_EQ(FormEncoding::encode({{"b", "2"}, {"a", ""}}), "a=&b=2");
}

TEST(FakeHttpClient, AnswersTheOldestOpenPost) {
  EventLog log;
  FakeHttpClient client(log);
  std::vector<std::string> got;
  client.postForm(
      "https://x/a", {{"k", "1"}}, [&](const std::string& r) { got.push_back("a:" + r); }, nullptr);
  HttpRequestId b = client.postForm(
      "https://x/b", {}, [&](const std::string& r) { got.push_back("b:" + r); }, nullptr);
  client.postForm("https://x/c", {}, nullptr,
                  [&](int code, const std::string&) { got.push_back("c:" + std::to_string(code)); });
  // With b cancelled, the reply goes to a and the failure skips on to c; the third call finds
  // nothing open and returns false.
  client.cancel(b);
  EXPECT_TRUE(client.replyNext("17|x|y"));
  EXPECT_TRUE(client.failNext(7, "down"));
  EXPECT_FALSE(client.replyNext(""));
  EXPECT_EQ(got, (std::vector<std::string>{"a:17|x|y", "c:7"}));
  // The record of posts keeps the cancelled one too, so it shows what was sent and not what is
  // still open.
  ASSERT_EQ(client.posts().size(), 3u);
  EXPECT_EQ(client.posts()[0].fields.at("k"), "1");
}

}  // namespace
}  // namespace pb::runtime
