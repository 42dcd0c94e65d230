// Prepares texts on a worker thread ahead of the frame that shows them: the layout, the glyphs'
// pixels (premultiplied, ready to upload) and, when asked, the glow or shadow a filter makes of
// them. The results go to the font registry's text cache under the field's full key, so a field
// that later shows exactly that text, box and scale takes them instead of working on the spot;
// any difference is a miss and the field works as it always does. Jobs run one at a time in the
// order given. The font registries of the jobs must outlive the preparer and gain no families
// while it works.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/filters/ShadowFilter.h"
#include "engine/text/TextCache.h"

namespace pb::engine {

class FontRegistry;
class TextField;

class TextPreparer {
 public:
  TextPreparer();
  ~TextPreparer();
  TextPreparer(const TextPreparer&) = delete;
  TextPreparer& operator=(const TextPreparer&) = delete;

  // Prepares `field` as it is set now (text, format, options, box, fonts, resolution) and, with
  // a filter, the shadow it would make of the field's pixels at the field's resolution.
  void prepare(const TextField& field, const ShadowFilter* shadow = nullptr);
  // Forgets the jobs not done yet, the one running included, and what they prepared for
  // `fonts`: the texts will not be shown.
  void discard(const FontRegistry& fonts);
  // Waits until every job given so far is done; false when `timeoutMs` passed first.
  bool waitIdle(int timeoutMs);
  // Jobs done since construction.
  int doneCount() const;

  // The work of one job, on the calling thread; the pixels go to the key's cache.
  static void prepareNow(const TextKey& key, const std::optional<ShadeRecipe>& shadow);

 private:
  struct Job {
    TextKey key;
    std::optional<ShadeRecipe> shadow;
  };
  struct Result {
    Bitmap pixels;
    std::optional<PreparedShade> shade;
  };
  static std::optional<Result> make(const TextKey& key, const std::optional<ShadeRecipe>& shadow);
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false, stopping_ = false;
  int done_ = 0;
  unsigned generation_ = 0;  // raised by discard(): a job of an older one keeps nothing
  std::thread worker_;
};

}  // namespace pb::engine
