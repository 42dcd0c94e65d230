// Form posts through the browser's own requests (emscripten's fetch). The browser answers
// between frames; the outcomes wait for poll() so that, as on the desktops, every callback runs
// from the main loop. The browser verifies TLS itself; a server on another origin must allow
// this page by CORS.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/net/HttpClient.h"

struct emscripten_fetch_t;

namespace pb::runtime {
class EventLog;
}

namespace pb::runtime::os::web {

class FetchHttpClient : public HttpClient {
 public:
  explicit FetchHttpClient(EventLog& log) : log_(log) {}
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  HttpRequestId postForm(const std::string& url, const HttpFields& fields, ReplyFn onReply,
                         ErrorFn onError) override;
  void cancel(HttpRequestId id) override;
  void poll() override;
  int active() const override;

 private:
  EventLog& log_;
  struct Request {
    emscripten_fetch_t* fetch = nullptr;  // null once answered
    std::string body;                     // kept until the browser has sent it
    ReplyFn onReply;
    ErrorFn onError;
    bool done = false;
    int code = 0;  // 0: a reply; otherwise as HttpClient's ErrorFn
    std::string text;
  };

  static void onSuccess(emscripten_fetch_t* fetch);
  static void onFailure(emscripten_fetch_t* fetch);
  void settle(emscripten_fetch_t* fetch, bool transported);

  std::map<HttpRequestId, Request> requests_;
  HttpRequestId nextId_ = 1;
};

}  // namespace pb::runtime::os::web
