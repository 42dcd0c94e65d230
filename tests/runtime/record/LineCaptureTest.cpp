// Recording a line from the harness's microphone on a clock the test moves: the take with its
// silent ends cut, the meter following the voice, the minute's limit, a device lost mid-line,
// and the microphones that cannot be had.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "runtime/record/FileMicrophone.h"
#include "runtime/record/LineCapture.h"
#include "runtime/record/SdlMicrophone.h"
#include "runtime/record/SilenceTrim.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

constexpr int kRate = 16000;

// `quiet` seconds of near silence, `voiced` seconds of a loud tone, `quiet` again.
PcmMono framedTone(double quiet, double voiced) {
  PcmMono s;
  s.rate = kRate;
  auto add = [&](double seconds, double amplitude) {
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i)
      s.samples.push_back(static_cast<std::int16_t>(amplitude * std::sin(i * 0.2) + (i % 3 - 1) * 4));
  };
  add(quiet, 0);
  add(voiced, 12000);
  add(quiet, 0);
  return s;
}

struct Rig {
  test::TempDir dir;
  double now = 0;
  FileMicrophone mic{"", [this] { return now; }};
  LineCapture capture{mic};

  void useFile(const PcmMono& sound) {
    std::ofstream(dir.file("mic.wav"), std::ios::binary) << encodeWav(sound);
    mic.setFile(dir.file("mic.wav"));
  }
  // Moves the clock a frame at a time, as the main loop would.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      now += 1.0 / 60;
      capture.step();
    }
  }
};

TEST(LineCapture, HandsBackTheTakeWithItsSilentEndsCutAndMetersTheVoice) {
  Rig rig;
  rig.useFile(framedTone(1.0, 2.0));
  std::string why;
  ASSERT_TRUE(rig.capture.start(why)) << why;
  rig.run(0.5);
  EXPECT_LT(rig.capture.level(), 0.2);
  rig.run(1.0);
  EXPECT_GT(rig.capture.level(), 0.8);
  rig.run(3.0);  // past the file's end: the room is quiet
  EXPECT_EQ(rig.capture.state(), LineCapture::State::Recording);
  EXPECT_LT(rig.capture.level(), 0.2);
  const PcmMono take = rig.capture.finish();
  EXPECT_NEAR(take.seconds(), 2.0 + 2 * 0.12, 0.03);
  EXPECT_EQ(rig.capture.state(), LineCapture::State::Idle);
}

TEST(LineCapture, StopsByItselfAtTheMinute) {
  Rig rig;
  rig.useFile(framedTone(0.5, 70));
  std::string why;
  ASSERT_TRUE(rig.capture.start(why));
  rig.run(61);
  EXPECT_EQ(rig.capture.state(), LineCapture::State::AtLimit);
  EXPECT_DOUBLE_EQ(rig.capture.seconds(), LineCapture::kMaxSeconds);
  const PcmMono take = rig.capture.finish();
  EXPECT_LE(take.seconds(), LineCapture::kMaxSeconds);
  EXPECT_GT(take.seconds(), 59);
}

TEST(LineCapture, ADeviceLostMidLineEndsTheTakeWithNothing) {
  Rig rig;
  rig.useFile(framedTone(0.2, 3));
  std::string why;
  ASSERT_TRUE(rig.capture.start(why));
  rig.run(1);
  rig.mic.loseDevice();
  rig.run(0.1);
  EXPECT_EQ(rig.capture.state(), LineCapture::State::Lost);
  EXPECT_TRUE(rig.capture.finish().samples.empty());
  // The next line may try again.
  EXPECT_TRUE(rig.capture.start(why));
}

TEST(LineCapture, MicrophonesThatCannotBeHadSaySo) {
  Rig rig;
  std::string why;
  EXPECT_FALSE(rig.capture.start(why));
  EXPECT_EQ(why, "no microphone");
  rig.mic.setFile(rig.dir.file("absent.wav"));
  EXPECT_FALSE(rig.capture.start(why));
  EXPECT_NE(why.find("absent.wav"), std::string::npos);
  std::ofstream(rig.dir.file("text.wav")) << "not a sound";
  rig.mic.setFile(rig.dir.file("text.wav"));
  EXPECT_FALSE(rig.capture.start(why));
  EXPECT_NE(why.find("not a WAV"), std::string::npos);
  EXPECT_EQ(rig.capture.state(), LineCapture::State::Idle);
}

TEST(SilenceTrim, SilenceThroughoutLeavesNothingAndVoiceToTheEdgesStays) {
  EXPECT_TRUE(trimSilence(framedTone(1.0, 0)).samples.empty());
  const PcmMono edge = framedTone(0, 1.0);
  EXPECT_EQ(trimSilence(edge).samples.size(), edge.samples.size());
}

// Through SDL's capture on the tests' sound driver ("dummy", whose microphone hears silence in
// real time): the device opens, its thread's samples come out of take, and it opens again after
// a stop.
TEST(SdlMicrophone, DeliversWhatTheDeviceHearsAndOpensAgain) {
  test::LogCapture log;
  SdlMicrophone mic(log.log());
  for (int round = 0; round < 2; ++round) {
    std::string why;
    ASSERT_TRUE(mic.start(why)) << why;
    EXPECT_GT(mic.rate(), 0);
    std::vector<std::int16_t> heard;
    for (int i = 0; i < 100 && heard.size() < 1000; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      mic.take(heard);
    }
    EXPECT_GE(heard.size(), 1000u);
    EXPECT_FALSE(mic.lost());
    mic.stop();
  }
}

}  // namespace
}  // namespace pb::runtime
