// The lock of one running copy per data folder, two copies played by two locks in one process:
// the second finds the folder taken and, on Linux, knocks on the first, which hears it once;
// folders apart do not meet; and what a copy that ended left in the folder keeps nobody out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/os/InstanceLock.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

using Outcome = os::InstanceLock::Outcome;

TEST(InstanceLock, TheSecondOnAFolderFindsTheFirstRunning) {
  test::TempDir data;
  const std::string folder = (std::filesystem::path(data.path()) / "made on the way").string();
  auto first = os::InstanceLock::take(folder);
  ASSERT_EQ(first->outcome(), Outcome::First) << first->error();
  EXPECT_FALSE(first->raiseAsked());

  auto second = os::InstanceLock::take(folder);
  EXPECT_EQ(second->outcome(), Outcome::AlreadyRunning);
#ifdef _WIN32
  // The first named no window, so there is none to bring forward.
  EXPECT_FALSE(second->reachedTheRunningCopy());
#else
  EXPECT_TRUE(second->reachedTheRunningCopy());
  EXPECT_TRUE(first->raiseAsked());
  EXPECT_FALSE(first->raiseAsked()) << "one knock is heard once";
#endif

  test::TempDir elsewhere;
  EXPECT_EQ(os::InstanceLock::take(elsewhere.path())->outcome(), Outcome::First);
}

TEST(InstanceLock, WhatAnEndedCopyLeftKeepsNobodyOut) {
  test::TempDir data;
  os::InstanceLock::take(data.path()).reset();
  // As a crash leaves them: the lock file, and a socket's name taken by a plain file.
  std::ofstream(std::filesystem::path(data.path()) / "instance.lock") << "12345\n";
  std::ofstream(std::filesystem::path(data.path()) / "instance.sock") << "stale";
  auto next = os::InstanceLock::take(data.path());
  ASSERT_EQ(next->outcome(), Outcome::First) << next->error();
  EXPECT_TRUE(next->error().empty()) << next->error();
  EXPECT_EQ(os::InstanceLock::take(data.path())->outcome(), Outcome::AlreadyRunning);
}

}  // namespace
}  // namespace pb::runtime
