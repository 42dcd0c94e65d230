// Test double of the picture loader.
#include "runtime/image/FakeImageLoader.h"

#include <string>

namespace pb::runtime {

// Stands in for picture decoding in tests: load() records what was asked and keeps a weak
// reference, and nothing is delivered until the test ends the requests one by one, oldest first.
// completeNext() and failNext() both take their request from nextOpen(), which discards entries
// whose owner has let go. The callbacks run inside those two calls, with no thread or queue
// between.
std::shared_ptr<ImageRequest> FakeImageLoader::load(const std::string& path, std::size_t maxDecodedBytes,
                                                    ImageRequest::CompleteFn onComplete,
                                                    ImageRequest::ErrorFn onError) {
  auto request = std::make_shared<ImageRequest>(path, std::move(onComplete), std::move(onError));
  paths_.push_back(path);
  limits_.push_back(maxDecodedBytes);
  open_.push_back({request, maxDecodedBytes});
  return request;
}

int FakeImageLoader::pending() const {
  int n = 0;
  for (auto& o : open_) {
    auto r = o.request.lock();
    if (r && !r->isReleased()) ++n;
  }
  return n;
}

std::optional<FakeImageLoader::Open> FakeImageLoader::nextOpen() {
  while (!open_.empty()) {
    Open o = open_.front();
    // Taken off the list before its outcome is delivered, so a callback may call load() again and
    // no request is handed out twice.
    open_.erase(open_.begin());
    auto r = o.request.lock();
    if (r && !r->isReleased()) return o;
  }
  return std::nullopt;
}

bool FakeImageLoader::completeNext(int width, int height) {
  auto o = nextOpen();
  if (!o) return false;
  auto r = o->request.lock();
  std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  // A bitmap exactly at the limit passes: 4 x 4 takes 64 bytes, so a limit of 64 completes and 63
  // fails. Either way the request has ended, hence true.
  if (bytes > o->limit) {
    r->fail(kImageTooLarge, "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                " needs " + std::to_string(bytes) + " bytes, over the limit of " +
                                std::to_string(o->limit));
    return true;
  }
  engine::Bitmap bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  r->complete(std::move(bmp));
  return true;
}

bool FakeImageLoader::failNext(int code, const std::string& message) {
  auto o = nextOpen();
  if (!o) return false;
  o->request.lock()->fail(code, message);
  return true;
}

}  // namespace pb::runtime
