// One picture being decoded for its owner. The owner keeps the shared pointer for as long as it
// wants the result; releasing it (or calling release()) before completion means no event at all.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Bitmap.h"

namespace pb::runtime {

// Error codes of a failed picture.
enum ImageErrorCode : int {
  kImageUnreadable = 1,  // missing file or read failure
  kImageCorrupt = 2,     // not a WebP picture, or truncated
  kImageTooLarge = 3,    // its decoded pixels would take more than the request allowed
};

class ImageRequest {
 public:
  using CompleteFn = std::function<void(engine::Bitmap&& bitmap)>;
  using ErrorFn = std::function<void(int code, const std::string& message)>;

  ImageRequest(std::string path, CompleteFn onComplete, ErrorFn onError);

  // The file asked for.
  const std::string& path() const { return path_; }
  // Drops both callbacks: nothing is delivered after this.
  void release();
  bool isReleased() const { return released_; }
  // True once the completion or the error was delivered.
  bool isDone() const { return done_; }

  // Used by loaders on the main thread: delivers the outcome once, unless released.
  void complete(engine::Bitmap&& bitmap);
  void fail(int code, const std::string& message);

 private:
  std::string path_;
  CompleteFn onComplete_;
  ErrorFn onError_;
  bool released_ = false;
  bool done_ = false;
};

}  // namespace pb::runtime
