// Test double of the picture loader.
#include "runtime/image/FakeImageLoader.h"

namespace pb::runtime {

// Stands in for a real decoder: each load is recorded and its request kept as a weak reference, so
// dropping it still counts as giving up. completeNext() and failNext() take their request from
// nextOpen() and run its callback before they return.
std::shared_ptr<ImageRequest> FakeImageLoader::load(const std::string& path,
                                                    ImageRequest::CompleteFn onComplete,
                                                    ImageRequest::ErrorFn onError) {
  auto request = std::make_shared<ImageRequest>(path, std::move(onComplete), std::move(onError));
  paths_.push_back(path);
  open_.push_back(request);
  return request;
}

int FakeImageLoader::pending() const {
  int n = 0;
  for (auto& w : open_) {
    auto r = w.lock();
    if (r && !r->isReleased()) ++n;
  }
  return n;
}

// Removes entries from the front, dead or released ones included, until one is usable. The strong
// reference returned keeps that request alive through its callback.
std::shared_ptr<ImageRequest> FakeImageLoader::nextOpen() {
  while (!open_.empty()) {
    auto r = open_.front().lock();
    open_.erase(open_.begin());
    if (r && !r->isReleased()) return r;
  }
  return nullptr;
}

bool FakeImageLoader::completeNext(int width, int height) {
  auto r = nextOpen();
  if (!r) return false;
  engine::Bitmap bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  r->complete(std::move(bmp));
  return true;
}

bool FakeImageLoader::failNext(int code, const std::string& message) {
  auto r = nextOpen();
  if (!r) return false;
  r->fail(code, message);
  return true;
}

}  // namespace pb::runtime
