// An HTTP client for tests of its users and for offline runs: posts are recorded (and logged
// like real ones), and the test answers them when it likes.
#pragma once

#include <vector>

#include "runtime/net/HttpClient.h"

namespace pb::runtime {

class EventLog;

class FakeHttpClient : public HttpClient {
 public:
  struct Post {
    HttpRequestId id = 0;
    std::string url;
    HttpFields fields;
  };

  explicit FakeHttpClient(EventLog& log) : log_(log) {}

  HttpRequestId postForm(const std::string& url, const HttpFields& fields, ReplyFn onReply,
                         ErrorFn onError) override;
  void cancel(HttpRequestId id) override;
  void poll() override {}
  int active() const override { return static_cast<int>(open_.size()); }

  // Every post made, answered or not, in order.
  const std::vector<Post>& posts() const { return posts_; }
  // Answers the oldest open post with a reply or an error; false when none is open.
  bool replyNext(const std::string& reply);
  bool failNext(int code, const std::string& message);
  // Answers the open post `id` with a reply; false when it is not open.
  bool replyTo(HttpRequestId id, const std::string& reply);

 private:
  EventLog& log_;
  struct Open {
    HttpRequestId id;
    ReplyFn onReply;
    ErrorFn onError;
  };

  std::vector<Post> posts_;
  std::vector<Open> open_;
  HttpRequestId nextId_ = 1;
};

}  // namespace pb::runtime
