// A picture request and its single delivery.
#include "runtime/image/ImageRequest.h"

namespace pb::runtime {

ImageRequest::ImageRequest(std::string path, CompleteFn onComplete, ErrorFn onError)
    : path_(std::move(path)), onComplete_(std::move(onComplete)), onError_(std::move(onError)) {}

void ImageRequest::release() {
  released_ = true;
  onComplete_ = nullptr;
  onError_ = nullptr;
}

void ImageRequest::complete(engine::Bitmap&& bitmap) {
  if (released_ || done_) return;
  done_ = true;
  // Moved out first: the callback may release this request.
  CompleteFn fn = std::move(onComplete_);
  onError_ = nullptr;
  if (fn) fn(std::move(bitmap));
}

void ImageRequest::fail(int code, const std::string& message) {
  if (released_ || done_) return;
  done_ = true;
  ErrorFn fn = std::move(onError_);
  onComplete_ = nullptr;
  if (fn) fn(code, message);
}

}  // namespace pb::runtime
