// Picture loading on a pool of two decoding threads: decoding a full story picture takes tens
// of milliseconds, far too long for a frame.
#pragma once

#include <atomic>
#include <memory>

#include "runtime/core/MainThreadQueue.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/image/ImageLoader.h"

namespace pb::runtime {

class WebpImageLoader : public ImageLoader {
 public:
  // Outcomes are posted to `queue`, which must outlive the loader; `threads` decoders (2).
  explicit WebpImageLoader(MainThreadQueue& queue, int threads = 2);
  ~WebpImageLoader() override;

  std::shared_ptr<ImageRequest> load(const std::string& path, ImageRequest::CompleteFn onComplete,
                                     ImageRequest::ErrorFn onError) override;
  int pending() const override;
  bool waitIdle(int timeoutMs) override;

 private:
  MainThreadQueue& queue_;
  std::unique_ptr<WorkerPool> pool_;
};

}  // namespace pb::runtime
