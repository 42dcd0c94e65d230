// The loop trusts a synchronised present only while presents take a display's time: one that
// returns at once every frame would let the loop spin at whatever rate the processor allows.
#include <gtest/gtest.h>

#include <thread>

#include "runtime/host/FramePacer.h"

namespace pb::runtime {
namespace {

using namespace std::chrono_literals;

TEST(FramePacerTest, PresentsReturningAtOnceAreNotTakenForVsync) {
  FramePacer pacer;
  for (int i = 0; i <= FramePacer::kFastPresents; ++i) pacer.wait(60, true);
  EXPECT_FALSE(pacer.trustsVsync());
}

TEST(FramePacerTest, PresentsThatWaitForTheDisplayKeepVsync) {
  // The present blocks a whole period (longer on a busy machine, never shorter), as a display's
  // vertical blank makes it; a slow frame now and then among fast ones changes nothing either.
  FramePacer pacer;
  for (int i = 0; i < 3 * FramePacer::kFastPresents; ++i) {
    if (i % FramePacer::kFastPresents != 0) std::this_thread::sleep_for(17ms);
    pacer.wait(60, true);
  }
  EXPECT_TRUE(pacer.trustsVsync());
}

}  // namespace
}  // namespace pb::runtime
