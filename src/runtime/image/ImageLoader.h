// Picture decoding off the main thread, as the application uses it. Outcomes arrive on the
// main thread from MainThreadQueue::drain().
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"
#include "runtime/image/ImageRequest.h"

namespace pb::runtime {

class ImageLoader {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  virtual ~ImageLoader() = default;

  // Starts decoding the file; exactly one of the callbacks follows unless the request is
  // released (or dropped) first. The loader keeps no strong reference to the request. A
  // picture whose RGBA pixels would take more than `maxDecodedBytes` fails with
  // kImageTooLarge, judged on its header before anything of its size is allocated.
  virtual std::shared_ptr<ImageRequest> load(const std::string& path, std::size_t maxDecodedBytes,
                                             ImageRequest::CompleteFn onComplete,
                                             ImageRequest::ErrorFn onError) = 0;
  std::shared_ptr<ImageRequest> load(const std::string& path, ImageRequest::CompleteFn onComplete,
                                     ImageRequest::ErrorFn onError) {
    return load(path, kNoLimit, std::move(onComplete), std::move(onError));
  }
  // A self-contained function that decodes the file again on the calling thread, as the
  // workers do (premultiplied); used to restore textures after a lost device instead of
  // keeping their pixels. Null when this loader cannot decode again.
  virtual std::function<std::optional<engine::Bitmap>()> reloader(const std::string& path) const = 0;
  // Decodes still running or queued.
  virtual int pending() const = 0;
  // Blocks until no decode is running, at most `timeoutMs` (deterministic headless runs);
  // outcomes still need a drain. True when idle.
  virtual bool waitIdle(int timeoutMs) = 0;
};

}  // namespace pb::runtime
