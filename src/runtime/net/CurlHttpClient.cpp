// libcurl form posts driven from the main loop.
#include "runtime/net/CurlHttpClient.h"

#include <mutex>

#include "runtime/core/EventLog.h"
#include "runtime/net/FormEncoding.h"

namespace pb::runtime {
namespace {

// Sends form posts through libcurl's multi interface without a thread of its own: transfers
// advance and callbacks run only inside poll(), which the main loop must keep calling. postForm()
// either files a Transfer in transfers_ or queues a Refusal; poll() delivers the refusals, moves
// curl on and passes each ended transfer to finish(). The map owns the transfers while curl holds
// raw pointers to them, so discard() has to detach a handle before its Transfer is destroyed.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void logPost(EventLog& log, const std::string& url, const HttpFields& fields) {
  nlohmann::json f = nlohmann::json::object();
  for (const auto& [k, v] : fields) f[k] = v;
  log.write("http", {{"url", url}, {"fields", std::move(f)}});
}

}  // namespace

CurlHttpClient::CurlHttpClient(EventLog& log, HttpLimits limits) : log_(log), limits_(limits) {
  globalInit();
  multi_ = curl_multi_init();
  // Not fatal: without a multi handle postForm() turns each request into a refusal, which poll()
  // still delivers.
  if (!multi_) log_.trace("CurlHttpClient: curl_multi_init failed");
}

CurlHttpClient::~CurlHttpClient() {
  // Easy handles must leave the multi handle before it is cleaned up. Requests still open end here
  // without a callback.
  for (auto& [id, t] : transfers_) discard(*t);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

std::size_t CurlHttpClient::onData(char* data, std::size_t size, std::size_t count, void* transfer) {
  auto* t = static_cast<Transfer*>(transfer);
  std::size_t n = size * count;
  // A reply of exactly the cap is accepted: with a cap of 1000 and 900 bytes held, a chunk of 100
  // fits and one of 101 aborts. The flag lets finish() tell this abort from other write errors.
  if (t->body.size() + n > t->cap) {
    t->tooLarge = true;
    return 0;  // makes curl abort the transfer
  }
  t->body.append(data, n);
  return n;
}

bool CurlHttpClient::configure(Transfer& t, const std::string& url, const std::string& body) {
  CURL* e = t.easy;
  // The first option that fails skips the rest and makes the whole post a refusal, so nothing is
  // sent with a protocol, certificate or size restriction left unset.
  bool ok = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
  // Refuse file:, ftp: and the rest, also where a redirect would lead (redirects are not followed).
  ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs) == CURLE_OK;
  // Works on the length the server announces; onData() enforces the same cap on the bytes that
  // really arrive.
  ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap)) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  // The size must be set before the copy, since curl then copies that many bytes instead of
  // stopping at a zero byte. The copy is needed because the body is a temporary of postForm().
  ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size())) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttpClient::onData) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK;
  // Lets finish() get from the curl handle back to its Transfer. The address stays valid when the
  // unique_ptr moves into the map, as the object itself does not move.
  ok = ok && curl_easy_setopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK;
  return ok;
}

HttpRequestId CurlHttpClient::postForm(const std::string& url, const HttpFields& fields, ReplyFn onReply,
                                       ErrorFn onError) {
  // Written before anything can fail, so refused posts are on record too.
  logPost(log_, url, fields);
  HttpRequestId id = nextId_++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->cap = limits_.maxReplyBytes;
  t->onReply = std::move(onReply);
  t->onError = std::move(onError);
  t->easy = multi_ ? curl_easy_init() : nullptr;
  if (!t->easy || !configure(*t, url, FormEncoding::encode(fields)) ||
      curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
    // Freed directly, as the handle never joined the multi handle.
    if (t->easy) curl_easy_cleanup(t->easy);
    // Queued for poll() instead of reported now, so the caller has the id before its error
    // callback runs.
    refusals_.push_back({id, "request refused for " + url, std::move(t->onError)});
    return id;
  }
  transfers_[id] = std::move(t);
  return id;
}

void CurlHttpClient::discard(Transfer& t) {
  if (!t.easy) return;
  curl_multi_remove_handle(multi_, t.easy);
  curl_easy_cleanup(t.easy);
  // Makes a second discard() of the same transfer do nothing.
  t.easy = nullptr;
}

void CurlHttpClient::cancel(HttpRequestId id) {
  auto it = transfers_.find(id);
  if (it != transfers_.end()) {
    discard(*it->second);
    transfers_.erase(it);
  }
  std::erase_if(refusals_, [id](const Refusal& r) { return r.id == id; });
}

int CurlHttpClient::active() const {
  // Refusals count as active because their error callbacks are still owed.
  return static_cast<int>(transfers_.size() + refusals_.size());
}

void CurlHttpClient::poll() {
  deliverRefusals();
  if (!multi_ || transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    // The handle and the result are passed by value, since removing the handle in finish()
    // invalidates the message.
    if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
  }
}

void CurlHttpClient::deliverRefusals() {
  std::vector<Refusal> batch;
  // Swapped out first: a callback that posts another refused request adds to refusals_, not to the
  // vector being walked, and that one waits for the next poll().
  batch.swap(refusals_);
  for (auto& r : batch) {
    log_.trace("CurlHttpClient: " + r.message);
    if (r.onError) r.onError(CURLE_FAILED_INIT, r.message);
  }
}

void CurlHttpClient::finish(CURL* easy, CURLcode result) {
  Transfer* raw = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
  if (!raw) return;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  auto it = transfers_.find(raw->id);
  if (it == transfers_.end()) return;
  // Ownership leaves the map before any callback, so a callback may change transfers_ freely while
  // the reply body stays alive in this local.
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  discard(*t);
  // Callbacks run last: they may post or cancel other requests.
  if (result == CURLE_OK && status >= 200 && status < 300) {
    if (t->onReply) t->onReply(t->body);
    return;
  }
  int code = static_cast<int>(result);
  std::string message;
  if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    message = "reply larger than " + std::to_string(t->cap) + " bytes";
  } else if (result == CURLE_OK) {
    // The code passed on is the HTTP status when curl itself succeeded, such as 404, and otherwise
    // curl's own result code, also for a reply that is too large.
    code = static_cast<int>(status);
    message = "HTTP status " + std::to_string(status);
  } else {
    // The handle's own error text is more specific, but curl may leave it empty.
    message = t->errorText[0] ? t->errorText : curl_easy_strerror(result);
  }
  log_.trace("CurlHttpClient: " + message);
  if (t->onError) t->onError(code, message);
}

}  // namespace pb::runtime
