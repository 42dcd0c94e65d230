// Form posts over libcurl's multi interface, moved on by poll() from the main loop. TLS
// certificates and host names are always verified; only http and https are spoken.
#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>
#include <vector>

#include "runtime/net/HttpClient.h"

namespace pb::runtime {

class EventLog;

struct HttpLimits {
  long connectTimeoutMs = 10000;      // connection set-up, TLS included
  long totalTimeoutMs = 30000;        // whole request
  std::size_t maxReplyBytes = 65536;  // a longer reply is aborted and reported as an error
};

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(EventLog& log, HttpLimits limits = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpRequestId postForm(const std::string& url, const HttpFields& fields, ReplyFn onReply,
                         ErrorFn onError) override;
  void cancel(HttpRequestId id) override;
  void poll() override;
  int active() const override;

 private:
  EventLog& log_;
  struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    std::size_t cap = 0;
    char errorText[CURL_ERROR_SIZE] = {};
    ReplyFn onReply;
    ErrorFn onError;
  };
  struct Refusal {
    HttpRequestId id;
    std::string message;
    ErrorFn onError;
  };

  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* transfer);
  bool configure(Transfer& t, const std::string& url, const std::string& body);
  void finish(CURL* easy, CURLcode result);
  void deliverRefusals();
  void discard(Transfer& t);

  HttpLimits limits_;
  CURLM* multi_ = nullptr;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
  std::vector<Refusal> refusals_;
  HttpRequestId nextId_ = 1;
};

}  // namespace pb::runtime
