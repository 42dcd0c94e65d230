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

std::optional<TextPreparer::Result> TextPreparer::make(const TextKey& key,
                                                       const std::optional<ShadeRecipe>& shadow) {
  if (!key.fonts) return std::nullopt;
  TextCache::Layout layout = key.fonts->cache().layout(key);
  Result r;
  r.pixels = TextLayout::rasterize(*layout, key.format, key.options);
  if (r.pixels.isEmpty()) return std::nullopt;
  // Only a shadow at the text's own resolution is made from the text's pixels; any other is
  // drawn offscreen by the filter itself.
  if (shadow && shadow->scale == layout->scale) {
    r.shade =
        shadow->shade(r.pixels, {0, 0, r.pixels.width / layout->scale, r.pixels.height / layout->scale});
    if (r.shade) premultiplyInPlace(r.shade->pixels);
  }
  premultiplyInPlace(r.pixels);
  return r;
}

void TextPreparer::prepareNow(const TextKey& key, const std::optional<ShadeRecipe>& shadow) {
  if (auto r = make(key, shadow))
    key.fonts->cache().putPrepared(key, std::move(r->pixels), shadow ? shadow->tag() : 0,
                                   std::move(r->shade));
}

void TextPreparer::discard(const FontRegistry& fonts) {
  {
    std::lock_guard lock(mutex_);
    jobs_.clear();
    ++generation_;
  }
  fonts.cache().dropPrepared();
}

void TextPreparer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    const unsigned generation = generation_;
    lock.unlock();
    std::optional<Result> r = make(job.key, job.shadow);
    lock.lock();
    // Put while holding the lock, so that a discard() either comes before (and the result is
    // dropped here) or after (and drops it from the cache).
    if (r && generation == generation_)
      job.key.fonts->cache().putPrepared(job.key, std::move(r->pixels), job.shadow ? job.shadow->tag() : 0,
                                         std::move(r->shade));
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
