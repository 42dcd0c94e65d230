// A picture loader for tests of its users: nothing is decoded; the test decides when and how
// each request ends.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/image/ImageLoader.h"

namespace pb::runtime {

class FakeImageLoader : public ImageLoader {
 public:
  using ImageLoader::load;
  std::shared_ptr<ImageRequest> load(const std::string& path, std::size_t maxDecodedBytes,
                                     ImageRequest::CompleteFn onComplete,
                                     ImageRequest::ErrorFn onError) override;
  // Nothing is decoded here, so nothing can be decoded again.
  std::function<std::optional<engine::Bitmap>()> reloader(const std::string&) const override { return {}; }
  int pending() const override;
  bool waitIdle(int) override { return true; }

  // Every path asked for, in order.
  const std::vector<std::string>& requestedPaths() const { return paths_; }
  // The decoded-size limit each request was given, in order.
  const std::vector<std::size_t>& requestedLimits() const { return limits_; }
  // Ends the oldest open request with a `width` x `height` opaque bitmap, or with an error;
  // false when none is open (released requests are skipped). A bitmap over the request's
  // limit is refused as the real loader refuses it.
  bool completeNext(int width = 4, int height = 4);
  bool failNext(int code, const std::string& message);

 private:
  struct Open {
    std::weak_ptr<ImageRequest> request;
    std::size_t limit;
  };
  std::optional<Open> nextOpen();

  std::vector<std::string> paths_;
  std::vector<std::size_t> limits_;
  std::vector<Open> open_;
};

}  // namespace pb::runtime
