// HTTP form posts as the application uses them. Outcomes are delivered from poll(), which the
// main loop calls every frame, so every callback runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace pb::runtime {

using HttpFields = std::map<std::string, std::string>;
using HttpRequestId = std::uint64_t;  // 0 is none; never reused

class HttpClient {
 public:
  // The reply body (bytes as received, normally UTF-8) of a 2xx answer.
  using ReplyFn = std::function<void(const std::string& reply)>;
  // A failure: the HTTP status for a non-2xx answer (100 and up), otherwise the transport's
  // error number (below 100), with a readable message.
  using ErrorFn = std::function<void(int code, const std::string& message)>;

  virtual ~HttpClient() = default;

  // Posts the fields as application/x-www-form-urlencoded; exactly one callback follows from a
  // later poll() (also for a refused address), unless cancelled.
  virtual HttpRequestId postForm(const std::string& url, const HttpFields& fields, ReplyFn onReply,
                                 ErrorFn onError) = 0;
  // Abandons the request; neither callback runs.
  virtual void cancel(HttpRequestId id) = 0;
  // Moves transfers on and delivers finished ones; never blocks.
  virtual void poll() = 0;
  // Requests not yet delivered.
  virtual int active() const = 0;
};

}  // namespace pb::runtime
