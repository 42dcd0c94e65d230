// Picture decoding off the main thread, as the application uses it. Outcomes arrive on the
// main thread from MainThreadQueue::drain().
#pragma once

#include <memory>
#include <string>

#include "runtime/image/ImageRequest.h"

namespace pb::runtime {

class ImageLoader {
 public:
  virtual ~ImageLoader() = default;

  // Starts decoding the file; exactly one of the callbacks follows unless the request is
  // released (or dropped) first. The loader keeps no strong reference to the request.
  virtual std::shared_ptr<ImageRequest> load(const std::string& path, ImageRequest::CompleteFn onComplete,
                                             ImageRequest::ErrorFn onError) = 0;
  // Decodes still running or queued.
  virtual int pending() const = 0;
  // Blocks until no decode is running, at most `timeoutMs` (deterministic headless runs);
  // outcomes still need a drain. True when idle.
  virtual bool waitIdle(int timeoutMs) = 0;
};

}  // namespace pb::runtime
