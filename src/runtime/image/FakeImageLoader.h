// A picture loader for tests of its users: nothing is decoded; the test decides when and how
// each request ends.
#pragma once

#include <memory>
#include <vector>

#include "runtime/image/ImageLoader.h"

namespace pb::runtime {

class FakeImageLoader : public ImageLoader {
 public:
  std::shared_ptr<ImageRequest> load(const std::string& path, ImageRequest::CompleteFn onComplete,
                                     ImageRequest::ErrorFn onError) override;
  // Nothing is decoded here, so nothing can be decoded again.
  std::function<std::optional<engine::Bitmap>()> reloader(const std::string&) const override { return {}; }
  int pending() const override;
  bool waitIdle(int) override { return true; }

  // Every path asked for, in order.
  const std::vector<std::string>& requestedPaths() const { return paths_; }
  // Ends the oldest open request with a `width` x `height` opaque bitmap, or with an error;
  // false when none is open (released requests are skipped).
  bool completeNext(int width = 4, int height = 4);
  bool failNext(int code, const std::string& message);

 private:
  std::shared_ptr<ImageRequest> nextOpen();

  std::vector<std::string> paths_;
  std::vector<std::weak_ptr<ImageRequest>> open_;
};

}  // namespace pb::runtime
