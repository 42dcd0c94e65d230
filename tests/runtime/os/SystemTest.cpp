// The operating-system layer: a program path refused by the link opener, the durable file
// replacement under names outside ASCII, and the per-user data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/os/System.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

fs::path utf8(const std::string& s) {
  return fs::path(std::u8string(s.begin(), s.end()));
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Which links pass is tested with the policy (platform/LinkPolicy); here, that the system's
// opener applies it too.
TEST(SystemLinks, AProgramPathIsRefusedWithAReason) {
  std::string why;
  EXPECT_FALSE(os::openLink("C:\\Windows\\System32\\calc.exe", &why));
  EXPECT_NE(why.find("refused"), std::string::npos) << why;
}

TEST(SystemFiles, ReplacementWritesReplacesAndLeavesNothingElse) {
  TempDir dir;
  // A folder as a Polish or French user's profile may name it.
  fs::path folder = utf8(dir.path()) / utf8("Łucja Zoë");
  fs::create_directories(folder);
  std::u8string target8 = (folder / "baza.json").u8string();
  std::string target(target8.begin(), target8.end());
  std::string why;
  ASSERT_TRUE(os::replaceFileDurably(target, "{\"n\":1}", &why)) << why;
  EXPECT_EQ(readText(utf8(target)), "{\"n\":1}");
  ASSERT_TRUE(os::replaceFileDurably(target, "{\"n\":22}", &why)) << why;
  EXPECT_EQ(readText(utf8(target)), "{\"n\":22}");
  // An empty text is a valid new content, not a failure.
  ASSERT_TRUE(os::replaceFileDurably(target, "", &why)) << why;
  EXPECT_EQ(readText(utf8(target)), "");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1) << "a temporary file was left behind";
}

TEST(SystemFiles, AMissingFolderFailsWithAReasonAndCreatesNothing) {
  TempDir dir;
  std::string target = dir.file("no-such-folder/baza.json");
  std::string why;
  EXPECT_FALSE(os::replaceFileDurably(target, "{}", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(fs::exists(dir.file("no-such-folder")));
}

TEST(SystemFolders, TheUserDataFolderIsCreatedPerOrganisationAndApplication) {
  const std::string organisation = "pb-test-organisation";
  std::string why;
  std::string folder = os::userDataFolder(organisation, "pb-test-application", &why);
  ASSERT_FALSE(folder.empty()) << why;
  EXPECT_TRUE(folder.ends_with('/') || folder.ends_with('\\')) << folder;
  fs::path path = utf8(folder);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(path.parent_path().filename(), "pb-test-application");
  EXPECT_EQ(path.parent_path().parent_path().filename(), organisation);
#ifdef _WIN32
  // The roaming application data of the user, where Windows expects settings to live.
  const char* appdata = std::getenv("APPDATA");
  ASSERT_NE(appdata, nullptr);
  EXPECT_EQ(fs::equivalent(path.parent_path().parent_path().parent_path(), fs::path(appdata)), true)
      << folder;
#endif
  std::error_code ec;
  fs::remove_all(path.parent_path().parent_path(), ec);
}

}  // namespace
}  // namespace pb::runtime
