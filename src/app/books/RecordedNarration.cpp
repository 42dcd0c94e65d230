// A thin question to the recordings' store, in the story's terms.
#include "app/books/RecordedNarration.h"

#include "runtime/record/RecordingStore.h"

namespace pb {

std::optional<RecordedNarration> recordedNarration(runtime::RecordingStore* store, const std::string& book,
                                                   unsigned language, int line) {
  if (!store) return std::nullopt;
  const runtime::RecordedLine key{book, static_cast<int>(language), line};
  auto sound = store->usableSound(key);
  if (!sound) return std::nullopt;
  return RecordedNarration{*sound, store->wordsPath(key)};
}

}  // namespace pb
