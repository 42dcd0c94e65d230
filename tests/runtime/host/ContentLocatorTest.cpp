// Finding the content without options: the build tree, an installed tree (also moved), an
// explicit folder, and the message naming every folder tried when none holds it.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/host/ContentLocator.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

namespace fs = std::filesystem;

// The same folder however its separators are written (Windows takes '/' and '\\' alike);
// "" stays "".
std::string normal(const std::string& path) {
  return path.empty() ? path : fs::path(path).lexically_normal().string();
}

// A content folder as a build makes it: the three folders every build has.
void makeContent(const fs::path& folder) {
  for (const char* sub : {"music", "sounds"}) fs::create_directories(folder / sub);
}

TEST(ContentLocator, FindsTheContentWhereEachLayoutPutsIt) {
  struct Case {
    const char* name;
    const char* bin;      // the executable's folder, under the test folder
    const char* content;  // where the content is made
    bool complete;        // false: only its music folder, as an interrupted copy leaves it
    const char* found;    // the folder found, "" for none
  } cases[] = {
      {"build tree", "build", "build/content", true, "build/content/"},
      {"installed", "usr/bin", "usr/share/picturebook/content", true, "usr/share/picturebook/content/"},
      {"other prefix", "opt/pb/bin", "opt/pb/share/picturebook/content", true,
       "opt/pb/share/picturebook/content/"},
      {"content elsewhere", "usr/bin", "srv/content", true, ""},
      {"half a content folder", "build", "build/content", false, ""},
  };
  for (const Case& c : cases) {
    test::TempDir root;
    const fs::path base(root.path());
    fs::create_directories(base / c.bin);
    if (c.complete)
      makeContent(base / c.content);
    else
      fs::create_directories(base / c.content / "music");
    ContentLocator locator((base / c.bin).string(), "../share/picturebook");
    ContentSearch s = locator.locate("");
    const std::string want = *c.found ? (base / c.found).lexically_normal().string() : "";
    EXPECT_EQ(normal(s.folder), want) << c.name;
    if (!s.folder.empty()) {
      EXPECT_EQ(s.folder.back(), '/') << c.name;
    }
    ASSERT_EQ(s.lookedIn.size(), 2u) << c.name;
    EXPECT_EQ(normal(s.lookedIn[0]), normal((base / c.bin / "content").string())) << c.name;
    EXPECT_EQ(normal(s.lookedIn[1]), normal((base / c.bin / "../share/picturebook/content").string()))
        << c.name;
  }
}

TEST(ContentLocator, TheBuildTreeWinsOverAnInstalledCopy) {
  test::TempDir root;
  const fs::path base(root.path());
  makeContent(base / "bin/content");
  makeContent(base / "share/picturebook/content");
  EXPECT_EQ(normal(ContentLocator((base / "bin").string(), "../share/picturebook").locate("").folder),
            normal((base / "bin/content/").string()));
}

TEST(ContentLocator, AnExplicitFolderIsTheOnlyOneTried) {
  test::TempDir root;
  const fs::path base(root.path());
  makeContent(base / "bin/content");
  fs::create_directories(base / "partial/music");
  fs::create_directories(base / "partial/sounds");
  fs::create_directories(base / "empty/book1");
  ContentLocator locator((base / "bin").string(), "../share/picturebook");
  // Tests and developers point at partial folders: the two folders are enough.
  ContentSearch partial = locator.locate((base / "partial").string());
  EXPECT_EQ(normal(partial.folder), normal((base / "partial/").string()));
  // A missing one, or one without content, is not replaced by the folder beside the binary, and
  // the message says which it was.
  for (const char* name : {"nowhere", "empty"}) {
    SCOPED_TRACE(name);
    ContentSearch refused = locator.locate((base / name).string());
    EXPECT_EQ(refused.folder, "");
    ASSERT_EQ(refused.lookedIn.size(), 1u);
    EXPECT_EQ(normal(refused.lookedIn[0]), normal((base / name).string()));
    const std::string line = ContentLocator::missingMessage(refused, ContentLocator::Wording::Posix);
    EXPECT_NE(line.find(refused.lookedIn[0]), std::string::npos) << line;
    EXPECT_NE(line.find(std::string(name) == "empty" ? "no music/ and sounds/" : "does not exist"),
              std::string::npos)
        << line;
  }
}

TEST(ContentLocator, TheMessageIsOneLineNamingEveryFolder) {
  ContentSearch s;
  s.lookedIn = {"/opt/a/bin/content", "/opt/a/share/picturebook/content"};
  const std::string line = ContentLocator::missingMessage(s, ContentLocator::Wording::Posix);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("/opt/a/bin/content, /opt/a/share/picturebook/content"), std::string::npos) << line;
  EXPECT_NE(line.find("--content"), std::string::npos) << line;
}

// A Windows user installed or unzipped the program with its content beside it: the message
// names that folder alone, as Windows writes it, and says what to do.
TEST(ContentLocator, TheWindowsMessageNamesTheFolderBesideTheProgram) {
  ContentSearch s;
  s.lookedIn = {"C:\\Program Files\\Picture Books\\content",
                "C:\\Program Files\\share\\picturebook\\content"};
  const std::string line = ContentLocator::missingMessage(s, ContentLocator::Wording::Windows);
  EXPECT_EQ(
      line,
      "the content folder C:\\Program Files\\Picture Books\\content is missing; reinstall Picture Books, "
      "or give the folder with --content FOLDER");
}

}  // namespace
}  // namespace pb::runtime
