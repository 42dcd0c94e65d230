// Picture decoding off the main thread, as the application uses it. Outcomes arrive on the
// main thread from MainThreadQueue::drain().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"
#include "runtime/image/ImageRequest.h"

namespace pb::runtime {

class ImageLoader {
 public:
  virtual ~ImageLoader() = default;

  // Starts decoding the file; exactly one of the callbacks follows unless the request is
  // released (or dropped) first. The loader keeps no strong reference to the request.
  virtual std::shared_ptr<ImageRequest> load(const std::string& path, ImageRequest::CompleteFn onComplete,
                                             ImageRequest::ErrorFn onError) = 0;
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
