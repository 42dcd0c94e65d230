// Keeping a line: the take matched to the built-in narrator's loudness, saved, and aligned to
// the built-in line so its words file follows the take's own timing; a line whose reference
// is missing or that does not fit is reported as such, on the main thread when queued.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/core/MainThreadQueue.h"
#include "runtime/record/LineKeeper.h"
#include "runtime/record/LoudnessMatch.h"
#include "runtime/sound/AudioDecoder.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

// Plays a narrator's line back as if a user had recorded it and checks what is kept. The take is
// made from the built-in sound, so the right answer is known beforehand: the same words, moved by
// a chosen delay. Two tests call keepNow and read its result at once; the last queues lines on a
// LineKeeper, whose reports arrive only when the main thread drains its queue. What was kept is
// then read back through the RecordingStore.
const std::string kLine = std::string(PB_CONTENT_DIR) + "/sounds/book1/2/1";

// A file that cannot be opened reads as an empty text, which the JSON parser then rejects by
// throwing.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The built-in line itself, half a second later and 12 dB quieter: a take whose word times are
// the reference's moved by half a second.
PcmMono quieterAndLater(double delaySeconds) {
  const DecodedSound d = AudioDecoder::decode(kLine + ".mp3");
  EXPECT_TRUE(d.buffer) << d.error;
  PcmMono take;
  take.rate = SoundBuffer::kRate;
  take.samples.assign(static_cast<std::size_t>(delaySeconds * take.rate), 0);
  // Stepping by the channel count takes the first channel only, since a take is mono. Dividing by
  // 4 lowers the level by 20*log10(4), about 12 dB.
  for (std::int64_t i = 0; i < d.buffer->frames(); ++i)
    take.samples.push_back(
        static_cast<std::int16_t>(d.buffer->samples[static_cast<std::size_t>(i * d.buffer->channels)] / 4));
  return take;
}

struct Rig {
  test::TempDir dir;
  test::LogCapture log;
  // The store is built from the log and the folder, so it has to be declared after both.
  RecordingStore store{log.log(), dir.path()};
  LineToKeep line(PcmMono take) {
    return {{"book1", 2, 1}, std::move(take), kLine + ".mp3", kLine + ".words.json"};
  }
};

TEST(LineKeeper, SavesTheTakeAtTheNarratorsLoudnessWithItsOwnWordTimes) {
  Rig rig;
  const KeptLine kept = LineKeeper::keepNow(rig.log.log(), rig.store, rig.line(quieterAndLater(0.5)));
  ASSERT_TRUE(kept.saved.ok()) << kept.saved.why;
  ASSERT_TRUE(kept.aligned) << kept.why;
  const auto reference = nlohmann::json::parse(readText(kLine + ".words.json"));
  const auto found = nlohmann::json::parse(readText(rig.store.wordsPath({"book1", 2, 1})));
  ASSERT_EQ(found.size(), reference.size());
  int near = 0;
  for (std::size_t w = 0; w < found.size(); ++w) {
    EXPECT_EQ(found[w][2], reference[w][2]);
    EXPECT_EQ(found[w][3], reference[w][3]);
    // The first number of a row is its start in milliseconds. A reference start of 1200 should be
    // found at 1700, and 1660 to 1740 counts as near.
    near += std::abs(found[w][0].get<int>() - (reference[w][0].get<int>() + 500)) <= 40;
  }
  // A tenth of the words may miss, as alignment is an estimate. The division rounds down: of 25
  // words, 22 must be near.
  EXPECT_GE(near, static_cast<int>(found.size()) * 9 / 10);
  const auto saved = rig.store.loadSound({"book1", 2, 1});
  ASSERT_TRUE(saved);
  const DecodedSound ref = AudioDecoder::decode(kLine + ".mp3");
  std::vector<float> refMono;
  for (std::int64_t i = 0; i < ref.buffer->frames(); ++i)
    refMono.push_back(ref.buffer->samples[static_cast<std::size_t>(i * ref.buffer->channels)] / 32768.0f);
  // The take went in about 12 dB below the narrator, so a line saved without the matching would
  // miss this 1 dB margin by far.
  EXPECT_NEAR(speechLevelDb(toFloat(saved->samples), saved->rate), speechLevelDb(refMono, SoundBuffer::kRate),
              1.0);
}

TEST(LineKeeper, WithoutTheBuiltInLineTheTakeIsKeptUnlitAndAnOldWordsFileGoes) {
  Rig rig;
  // Words left from an earlier take. Their times belong to another sound, so they must go even
  // though no new ones can be made.
  ASSERT_TRUE(rig.store.saveWords({"book1", 2, 1}, "[[0,100,0,2]]").ok());
  LineToKeep line = rig.line(quieterAndLater(0));
  line.referenceSound = rig.dir.file("absent.mp3");
  const KeptLine kept = LineKeeper::keepNow(rig.log.log(), rig.store, line);
  EXPECT_TRUE(kept.saved.ok());
  // Saving and aligning are reported apart: the sound is kept although the alignment failed, and
  // why then names the cause.
  EXPECT_FALSE(kept.aligned);
  EXPECT_NE(kept.why.find("the built-in line"), std::string::npos);
  EXPECT_TRUE(rig.store.usableSound({"book1", 2, 1}));
  EXPECT_FALSE(std::ifstream(rig.store.wordsPath({"book1", 2, 1})).good());
}

TEST(LineKeeper, AQueuedLineIsReportedOnTheMainThreadAndAFullStoreKeepsWhatItHad) {
  test::TempDir dir;
  test::LogCapture log;
  // The bound is 204,800 bytes. The one-second take needs about 32,000 for its 16-bit samples and
  // fits; the full line queued after it is expected to go over.
  RecordingStore store(log.log(), dir.path(), 200 * 1024);
  MainThreadQueue queue;
  LineKeeper keeper(log.log(), queue, store);
  std::vector<KeptLine> reports;
  PcmMono shortTake;
  shortTake.rate = 16000;
  shortTake.samples.assign(16000, 3000);
  keeper.keep({{"book1", 2, 1}, shortTake, kLine + ".mp3", ""},
              [&](const KeptLine& k) { reports.push_back(k); });
  keeper.keep({{"book1", 2, 2}, quieterAndLater(0), kLine + ".mp3", ""},
              [&](const KeptLine& k) { reports.push_back(k); });
  // Waits for the worker to finish both lines. Without this, the empty reports below could simply
  // mean that the work had not been done yet.
  ASSERT_TRUE(keeper.waitIdle(20000));
  EXPECT_TRUE(reports.empty());  // nothing runs on the worker's thread
  queue.drain();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].saved.ok());
  EXPECT_EQ(reports[1].saved.outcome, SaveOutcome::Full);
  // The refused line leaves no recording behind, and the one saved before it is still listed.
  EXPECT_EQ(store.recordedLines("book1", 2), std::vector<int>{1});
}

}  // namespace
}  // namespace pb::runtime
