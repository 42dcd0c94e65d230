// The fetch requests and their outcomes.
#include "runtime/os/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "runtime/core/EventLog.h"
#include "runtime/net/FormEncoding.h"

namespace pb::runtime::os::web {
namespace {

// Sends form posts through the browser and holds each outcome until poll() hands it to the caller.
// postForm() files an entry under a new id and starts the fetch; the browser's handlers lead to
// settle(), which records a reply or an error code in that entry and closes the fetch. poll() then
// removes the settled entries and runs their callbacks, so none runs from inside postForm() or a
// browser handler. An entry's fetch pointer is set only while its request is on the way, which
// tells cancel() and the destructor what to abandon.
constexpr unsigned kTimeoutMs = 30000;         // the whole request, as on the desktops
constexpr std::size_t kMaxReplyBytes = 65536;  // a longer reply is an error
// The transport's error numbers (below 100) of HttpClient's ErrorFn.
constexpr int kRefused = 2;
constexpr int kNoAnswer = 7;
constexpr int kTooLarge = 63;

// Closing a request still on its way calls its error handler at once; it is dropped first.
void abandon(emscripten_fetch_t* fetch) {
  fetch->__attributes.onsuccess = nullptr;
  fetch->__attributes.onerror = nullptr;
  emscripten_fetch_close(fetch);
}

bool isHttp(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

FetchHttpClient::~FetchHttpClient() {
  for (auto& [id, r] : requests_) {
    if (r.fetch) abandon(r.fetch);
  }
}

HttpRequestId FetchHttpClient::postForm(const std::string& url, const HttpFields& fields, ReplyFn onReply,
                                        ErrorFn onError) {
  HttpRequestId id = nextId_++;
  Request& r = requests_[id];
  r.onReply = std::move(onReply);
  r.onError = std::move(onError);
  if (!isHttp(url)) {
    r.done = true;
    r.code = kRefused;
    r.text = "request refused for " + url;
    return id;
  }
  r.body = FormEncoding::encode(fields);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = kTimeoutMs;
  static const char* const kHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
  attr.requestHeaders = kHeaders;
  // The request points at r.body's own bytes. Map entries stay put as others come and go, so the
  // pointer holds until the entry is settled or erased.
  attr.requestData = r.body.data();
  attr.requestDataSize = r.body.size();
  attr.userData = this;
  attr.onsuccess = &FetchHttpClient::onSuccess;
  attr.onerror = &FetchHttpClient::onFailure;
  r.fetch = emscripten_fetch(&attr, url.c_str());
  // The handlers find the client through __attributes.userData; this separate field carries the id
  // that settle() looks up.
  r.fetch->userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
  return id;
}

void FetchHttpClient::onSuccess(emscripten_fetch_t* fetch) {
  static_cast<FetchHttpClient*>(fetch->__attributes.userData)->settle(fetch, true);
}

void FetchHttpClient::onFailure(emscripten_fetch_t* fetch) {
  // Status 0: no answer came (offline, refused by CORS, timed out); otherwise the server's.
  static_cast<FetchHttpClient*>(fetch->__attributes.userData)->settle(fetch, fetch->status != 0);
}

void FetchHttpClient::settle(emscripten_fetch_t* fetch, bool transported) {
  auto id = static_cast<HttpRequestId>(reinterpret_cast<std::uintptr_t>(fetch->userData));
  auto it = requests_.find(id);
  if (it != requests_.end() && it->second.fetch == fetch) {
    Request& r = it->second;
    r.done = true;
    r.fetch = nullptr;
    int status = fetch->status;
    if (!transported) {
      r.code = kNoAnswer;
      r.text = "no answer from the server";
    } else if (fetch->numBytes > kMaxReplyBytes) {
      // Tested before the status, so an oversized 404 page gives 63, not 404. Exactly 65536 bytes
      // still pass.
      r.code = kTooLarge;
      r.text = "reply larger than " + std::to_string(kMaxReplyBytes) + " bytes";
    } else if (status >= 200 && status < 300) {
      // code keeps its initial 0, which poll() takes as a reply.
      r.text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    } else {
      r.code = status;
      r.text = "HTTP status " + std::to_string(status);
    }
    r.body.clear();
  }
  // Closing frees fetch->data, so the reply is copied out before this.
  emscripten_fetch_close(fetch);
}

void FetchHttpClient::cancel(HttpRequestId id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  if (it->second.fetch) abandon(it->second.fetch);
  requests_.erase(it);
}

void FetchHttpClient::poll() {
  std::vector<Request> finished;
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (it->second.done) {
      // The map runs in id order, so callbacks follow the order of posting: if 2 settles before 1
      // between two polls, 1 is still told first.
      finished.push_back(std::move(it->second));
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  // Callbacks run last: they may post or cancel other requests.
  for (Request& r : finished) {
    if (r.code == 0) {
      if (r.onReply) r.onReply(r.text);
      continue;
    }
    log_.trace("FetchHttpClient: " + r.text);
    if (r.onError) r.onError(r.code, r.text);
  }
}

int FetchHttpClient::active() const {
  return static_cast<int>(requests_.size());
}

}  // namespace pb::runtime::os::web
