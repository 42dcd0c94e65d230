// One thread is enough: a subtitle takes a few tens of milliseconds to prepare and the next one
// is asked for seconds before it shows.
#include "engine/text/TextPreparer.h"

#include <chrono>

#include "engine/render/Premultiply.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"

namespace pb::engine {

TextPreparer::TextPreparer() : worker_([this] { run(); }) {}

TextPreparer::~TextPreparer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void TextPreparer::prepare(const TextField& field, const ShadowFilter* shadow) {
  Job job{field.cacheKey(), std::nullopt};
  if (shadow) job.shadow = shadow->recipe(job.key.scale);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void TextPreparer::prepareNow(const TextKey& key, const std::optional<ShadeRecipe>& shadow) {
  if (!key.fonts) return;
  TextCache& cache = key.fonts->cache();
  TextCache::Layout layout = cache.layout(key);
  Bitmap pixels = TextLayout::rasterize(*layout, key.format, key.options);
  if (pixels.isEmpty()) return;
  std::optional<PreparedShade> shade;
  // Only a shadow at the text's own resolution is made from the text's pixels; any other is
  // drawn offscreen by the filter itself.
  if (shadow && shadow->scale == layout->scale) {
    shade = shadow->shade(pixels, {0, 0, pixels.width / layout->scale, pixels.height / layout->scale});
    if (shade) premultiplyInPlace(shade->pixels);
  }
  premultiplyInPlace(pixels);
  cache.putPrepared(key, std::move(pixels), shadow ? shadow->tag() : 0, std::move(shade));
}

void TextPreparer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    prepareNow(job.key, job.shadow);
    lock.lock();
    busy_ = false;
    ++done_;
    if (jobs_.empty()) idle_.notify_all();
  }
}

bool TextPreparer::waitIdle(int timeoutMs) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [this] { return jobs_.empty() && !busy_; });
}

int TextPreparer::doneCount() const {
  std::lock_guard lock(mutex_);
  return done_;
}

}  // namespace pb::engine
