// Background WebP loading.
#include "runtime/image/WebpImageLoader.h"

#include "engine/render/Premultiply.h"
#include "runtime/core/EventLog.h"

namespace pb::runtime {

// Decodes pictures on a worker pool and hands the outcomes to the main thread. load() submits a
// task that decodes and premultiplies, then posts a closure to the queue; the request's callbacks
// run when that closure does. The request is held weakly throughout, so an owner that drops it
// cancels the delivery.
WebpImageLoader::WebpImageLoader(EventLog& log, MainThreadQueue& queue, int threads)
    : log_(log), queue_(queue), pool_(std::make_unique<WorkerPool>(log, threads)) {}

WebpImageLoader::~WebpImageLoader() {
  // The tasks hold raw pointers to the queue and the log, so both must still exist while the pool
  // is taken down.
  pool_.reset();
}

std::shared_ptr<ImageRequest> WebpImageLoader::load(const std::string& path, std::size_t maxDecodedBytes,
                                                    ImageRequest::CompleteFn onComplete,
                                                    ImageRequest::ErrorFn onError) {
  auto request = std::make_shared<ImageRequest>(path, std::move(onComplete), std::move(onError));
  std::weak_ptr<ImageRequest> weak = request;
  MainThreadQueue* queue = &queue_;
  EventLog* log = &log_;
  // Only a weak reference crosses threads: the owner's callbacks are never destroyed on a worker.
  // A decode that throws (no memory for the picture, among others) fails only this request.
  auto onFailure = [weak, path, queue, log](const std::string& what) {
    // Posted rather than failed on the spot, because the request's state and callbacks belong to
    // the main thread.
    queue->post([weak, path, what, log] {
      auto req = weak.lock();
      if (!req || req->isReleased()) return;
      log->trace("ImageLoader: cannot decode " + path + ": " + what);
      req->fail(kImageUnreadable, "cannot decode " + path + ": " + what);
    });
  };
  pool_->submit(
      [weak, path, queue, log, maxDecodedBytes] {
        // Saves the decode when the owner is already gone. The released flag is not read here, as
        // it is a plain bool of the main thread; a request released but still held is decoded and
        // then dropped below.
        if (weak.expired()) return;
        // Behind a shared pointer, copying the closure does not copy the pixels.
        auto decoded = std::make_shared<DecodedImage>(decodeForUpload(path, maxDecodedBytes));
        queue->post([weak, decoded, log] {
          // Checked again, since the owner may have let go during the decode. The locked pointer
          // also keeps the request alive while its callback runs.
          auto req = weak.lock();
          if (!req || req->isReleased()) return;
          if (decoded->errorCode) {
            log->trace("ImageLoader: " + decoded->error);
            req->fail(decoded->errorCode, decoded->error);
          } else {
            req->complete(std::move(decoded->bitmap));
          }
        });
      },
      onFailure);
  return request;
}

DecodedImage WebpImageLoader::decodeForUpload(const std::string& path, std::size_t maxDecodedBytes) {
  DecodedImage decoded = WebpDecoder::decodeFile(path, maxDecodedBytes);
  if (!decoded.errorCode) engine::premultiplyInPlace(decoded.bitmap);
  return decoded;
}

std::function<std::optional<engine::Bitmap>()> WebpImageLoader::reloader(const std::string& path) const {
  // The log belongs to the run, which outlives the textures this restores.
  return [path, log = &log_]() -> std::optional<engine::Bitmap> {
    // Goes through the same decoding as the workers, so the restored pixels are premultiplied too.
    // Only the path is kept, so no per-request limit applies, but the decoder's fixed limits do.
    DecodedImage decoded = decodeForUpload(path);
    if (decoded.errorCode) {
      log->trace("ImageLoader: cannot restore " + path + ": " + decoded.error);
      return std::nullopt;
    }
    return std::move(decoded.bitmap);
  };
}

int WebpImageLoader::pending() const {
  return static_cast<int>(pool_->busy());
}

bool WebpImageLoader::waitIdle(int timeoutMs) {
  return pool_->waitIdle(timeoutMs);
}

}  // namespace pb::runtime
