// Test double of the HTTP client.
#include "runtime/net/FakeHttpClient.h"

#include <algorithm>

#include "runtime/core/EventLog.h"

namespace pb::runtime {

// Ids count up from 1, so 0 stays free for none. The request is kept twice: the entry in posts_
// outlives its answer, the one in open_ holds the callbacks until then.
HttpRequestId FakeHttpClient::postForm(const std::string& url, const HttpFields& fields, ReplyFn onReply,
                                       ErrorFn onError) {
  // Starting from an object logs a post without fields as {} rather than null.
  nlohmann::json f = nlohmann::json::object();
  for (const auto& [k, v] : fields) f[k] = v;
  log_.write("http", {{"url", url}, {"fields", std::move(f)}});
  HttpRequestId id = nextId_++;
  posts_.push_back({id, url, fields});
  open_.push_back({id, std::move(onReply), std::move(onError)});
  return id;
}

// An id that is not open removes nothing; the post stays in posts_.
void FakeHttpClient::cancel(HttpRequestId id) {
  std::erase_if(open_, [id](const Open& o) { return o.id == id; });
}

bool FakeHttpClient::replyNext(const std::string& reply) {
  if (open_.empty()) return false;
  // Taken out of open_ before the callback runs, because the callback may post or cancel and so
  // change the vector.
  Open o = std::move(open_.front());
  open_.erase(open_.begin());
  if (o.onReply) o.onReply(reply);
  return true;
}

bool FakeHttpClient::replyTo(HttpRequestId id, const std::string& reply) {
  auto it = std::find_if(open_.begin(), open_.end(), [id](const Open& o) { return o.id == id; });
  if (it == open_.end()) return false;
  Open o = std::move(*it);
  open_.erase(it);
  if (o.onReply) o.onReply(reply);
  return true;
}

bool FakeHttpClient::failNext(int code, const std::string& message) {
  if (open_.empty()) return false;
  Open o = std::move(open_.front());
  open_.erase(open_.begin());
  if (o.onError) o.onError(code, message);
  return true;
}

}  // namespace pb::runtime
