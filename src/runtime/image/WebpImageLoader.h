// Picture loading on a pool of two decoding threads: decoding a full story picture takes tens
// of milliseconds, far too long for a frame. The workers also premultiply the pixels (opaque
// pictures need nothing), so the main thread only copies the bytes to the GPU.
#pragma once

#include <atomic>
#include <memory>

#include "runtime/core/MainThreadQueue.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/image/ImageLoader.h"
#include "runtime/image/WebpDecoder.h"

namespace pb::runtime {

class EventLog;

class WebpImageLoader : public ImageLoader {
 public:
  // Outcomes are posted to `queue`, which must outlive the loader; `threads` decoders (2).
  WebpImageLoader(EventLog& log, MainThreadQueue& queue, int threads = 2);
  ~WebpImageLoader() override;

  using ImageLoader::load;
  std::shared_ptr<ImageRequest> load(const std::string& path, std::size_t maxDecodedBytes,
                                     ImageRequest::CompleteFn onComplete,
                                     ImageRequest::ErrorFn onError) override;
  std::function<std::optional<engine::Bitmap>()> reloader(const std::string& path) const override;
  int pending() const override;
  // Decoding as the workers do it: the file's pixels, premultiplied.
  static DecodedImage decodeForUpload(const std::string& path, std::size_t maxDecodedBytes = kNoLimit);
  bool waitIdle(int timeoutMs) override;

 private:
  EventLog& log_;
  MainThreadQueue& queue_;
  std::unique_ptr<WorkerPool> pool_;
};

}  // namespace pb::runtime
