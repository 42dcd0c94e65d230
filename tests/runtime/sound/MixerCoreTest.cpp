// The mixing core on the audio thread's side: mix() neither allocates nor frees, whatever
// finishes during it, and the sounds of finished channels are let go only where the main thread
// takes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "runtime/core/EventLog.h"
#include "runtime/core/MainThreadQueue.h"
#include "runtime/sound/HeadlessSoundMixer.h"
#include "runtime/sound/MixerCore.h"

namespace {
// Counts the allocations and frees of the thread that set `counting`, so a mix() call can be
// checked for both without seeing what other threads (or the test's own set-up) do.
thread_local bool counting = false;
thread_local int allocations = 0;
thread_local int frees = 0;

void* countedMalloc(std::size_t size) {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void countedFree(void* p) {
  if (counting && p) ++frees;
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = countedMalloc(size)) return p;
  throw std::bad_alloc();
}
// The standard library's temporary buffers take the no-throw form; it must come from the same
// allocator as the delete below (the sanitizers check the pairing).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return countedMalloc(size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  countedFree(p);
}
void operator delete(void* p) noexcept {
  countedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
  countedFree(p);
}

namespace pb::runtime {
namespace {

std::shared_ptr<const SoundBuffer> sound(int frames, int channels = 1) {
  auto b = std::make_shared<SoundBuffer>();
  b->channels = channels;
  b->samples.assign(static_cast<std::size_t>(frames) * channels, 1000);
  return b;
}

// One mix() call counted alone.
struct Counted {
  int allocations, frees;
};
Counted countedMix(MixerCore& core, std::vector<float>& out, int frames) {
  allocations = frees = 0;
  counting = true;
  core.mix(out.data(), frames);
  counting = false;
  return {allocations, frees};
}

TEST(MixerCore, AMixWhereChannelsEndLoopAndRampAllocatesAndFreesNothing) {
  MixerCore core;
  std::vector<std::weak_ptr<const SoundBuffer>> sounds;
  // Ending inside the block, looping past its end, paused, stereo with a volume ramp: every
  // path of mix(); the test holds no reference, so the core's is the last.
  struct Case {
    int frames, channels, loops;
    bool paused;
    float newVolume;
  } cases[] = {{100, 1, 0, false, 1},
               {300, 2, 0, false, 0.2f},
               {50, 1, 3, false, 1},
               {200, 1, 0, true, 1},
               {100000, 2, -1, false, 0.5f}};
  MixerCore::Id id = 1;
  for (const auto& c : cases) {
    auto b = sound(c.frames, c.channels);
    sounds.push_back(b);
    core.start(id, std::move(b), 0, 1, c.loops);
    if (c.paused) core.pause(id);
    core.setVolume(id, c.newVolume);
    ++id;
  }
  std::vector<float> out(512 * MixerCore::kOutputChannels);
  Counted first = countedMix(core, out, 512);
  EXPECT_EQ(first.allocations, 0);
  EXPECT_EQ(first.frees, 0);
  ASSERT_TRUE(core.hasFinished());
  // The three that ended (the looped one after its four plays) are gone from the mixer, yet
  // their sounds are alive: the audio thread dropped no last reference.
  EXPECT_EQ(core.channelCount(), 2u);
  for (const auto& s : sounds) EXPECT_FALSE(s.expired());

  std::vector<MixerCore::Finished> finished;
  core.takeFinished(finished);
  ASSERT_EQ(finished.size(), 3u);
  EXPECT_EQ(finished[0].id, 1u);
  EXPECT_EQ(finished[1].id, 2u);
  EXPECT_EQ(finished[2].id, 3u);
  EXPECT_FALSE(core.hasFinished());
  finished.clear();  // here, on "the main thread", the sounds go
  EXPECT_TRUE(sounds[0].expired());
  EXPECT_TRUE(sounds[1].expired());
  EXPECT_TRUE(sounds[2].expired());
  EXPECT_FALSE(sounds[3].expired());

  // Nothing left to finish: a later block is just as quiet for the allocator.
  Counted later = countedMix(core, out, 512);
  EXPECT_EQ(later.allocations, 0);
  EXPECT_EQ(later.frees, 0);
}

TEST(MixerCore, RoomForFinishedChannelsGrowsWithTheChannelsStartedBeforeAMix) {
  // Many channels ending in one block, none taken in between: each start() made room, so even
  // the largest batch goes into the list without allocating.
  MixerCore core;
  for (MixerCore::Id id = 1; id <= 64; ++id) core.start(id, sound(10), 0, 1, 0);
  std::vector<float> out(512 * MixerCore::kOutputChannels);
  Counted c = countedMix(core, out, 512);
  EXPECT_EQ(c.allocations, 0);
  EXPECT_EQ(c.frees, 0);
  for (MixerCore::Id id = 65; id <= 80; ++id) core.start(id, sound(10), 0, 1, 0);
  c = countedMix(core, out, 512);
  EXPECT_EQ(c.allocations, 0);
  std::vector<MixerCore::Finished> finished;
  core.takeFinished(finished);
  EXPECT_EQ(finished.size(), 80u);
}

TEST(MixerCore, TheMixerDeliversAnEndAtTheNextDrainAndFreesTheSoundThere) {
  MainThreadQueue queue;
  EventLog log;
  HeadlessSoundMixer mixer{log, queue};
  auto b = sound(441);  // 10 ms
  std::weak_ptr<const SoundBuffer> alive = b;
  mixer.core().start(7, std::move(b), 0, 1, 0);
  mixer.advance(0.02);
  EXPECT_FALSE(alive.expired());
  EXPECT_EQ(mixer.core().channelCount(), 0u);
  // The channel is unknown to the mixer's bookkeeping (started on the core directly), so the
  // drain reports it handed on and lets the sound go.
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_TRUE(alive.expired());
  EXPECT_EQ(queue.drain(), 0u);
}

}  // namespace
}  // namespace pb::runtime
