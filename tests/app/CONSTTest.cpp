// The shared configuration: its defaults, store links, overrides from a file and by key, and
// the rule that keeps plain http to loopback hosts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/CONST.h"
#include "runtime/support/LogCapture.h"

namespace pb {
namespace {

// Builds configurations, changes them by key, by address or from a JSON file, and reads the result
// back through the getters and the link helpers. The checks come in pairs: a change that is
// accepted shows in the getter, while a refused one returns false and leaves the former value.
// Where the reason for a refusal matters, the object comes from tracing(), so its messages go to
// the log that traced() searches. Files are written under the temporary folder, loaded, and then
// removed.
class ConfigTest : public ::testing::Test {
 protected:
  bool traced(const std::string& part) { return capture.traced(part); }
  // A configuration that traces its refusals where this test reads them.
  Config tracing() { return Config(&capture.log()); }

  // Must outlive each Config made by tracing(), which is handed a pointer to this log. As a
  // fixture member it lasts until the test body and its locals are gone.
  runtime::test::LogCapture capture;
};

TEST_F(ConfigTest, DefaultsAndLinks) {
  const Config c;
  EXPECT_EQ(c.serverAppName(), "moonfolio");
  EXPECT_EQ(c.serverDelay(), 7);
  EXPECT_EQ(c.musicComposer(), "Picturebook music generator");
  EXPECT_EQ(CONST::getLink(c, "and"),
            "https://play.google.com/store/apps/details?id=pl.moonfolio.picturebooks");
  // The "wia" system shares the link of "and", so changing one default must keep the two equal.
  EXPECT_EQ(CONST::getLink(c, "wia"), CONST::getLink(c, "and"));
  EXPECT_EQ(CONST::getLink(c, "ios"), "");  // no App Store id configured
  EXPECT_EQ(CONST::getLink(c, "mac"), "");
  EXPECT_EQ(CONST::getLink(c, ""), "");
  for (const char* os : {"and", "ios", "wia"}) EXPECT_EQ(CONST::getStoreOS(os), os);
  EXPECT_TRUE(CONST::getFilesSFX().empty());
}

// The iOS link is built from the id until a link of its own is set. From then on the explicit link
// wins, although the id is still stored.
TEST_F(ConfigTest, TheAppStoreLinkFollowsTheId) {
  Config c;
  EXPECT_TRUE(c.set(Config::kAppleId, "123456789"));
  EXPECT_EQ(c.appleId(), "123456789");
  EXPECT_EQ(CONST::getLink(c, "ios"), "https://apps.apple.com/app/id123456789");
  EXPECT_TRUE(c.set(Config::kLinkIos, "https://apps.apple.com/pl/app/x/id1"));
  EXPECT_EQ(CONST::getLink(c, "ios"), "https://apps.apple.com/pl/app/x/id1");
  // An id must be all digits. The refused "12ab" leaves 123456789 in place instead of clearing it.
  EXPECT_FALSE(c.set(Config::kAppleId, "12ab"));
  EXPECT_EQ(c.appleId(), "123456789");
}

TEST_F(ConfigTest, StatisticsAddressNeedsHttpsUnlessLoopback) {
  const std::pair<const char*, bool> cases[] = {
      {"https://stats.example.org/apps/", true},
      {"HTTPS://stats.example.org/apps/", true},
      {"https://stats.example.org:8443/apps/", true},
      {"http://127.0.0.1:8080/apps/", true},
      {"http://127.255.3.4/apps/", true},
      {"http://localhost/apps/", true},
      {"http://LocalHost:9/apps/", true},
      {"http://[::1]:8080/apps/", true},
      {"http://stats.example.org/apps/", false},
      {"http://128.0.0.1/apps/", false},
      {"http://127.0.0.1.example.org/apps/", false},
      {"http://localhost.example.org/apps/", false},
      {"http://localhost@example.org/apps/", false},
      {"http://127.0.0.256/apps/", false},
      {"http://127.1/apps/", false},
      {"http://[::2]/apps/", false},
      {"http://localhost:80x/apps/", false},
      {"https:///apps/", false},
      {"ftp://localhost/apps/", false},
      {"file:///etc/passwd", false},
      {"https://stats.example.org/ apps/", false},
      {"https://stats.example.org/apps/?key=1", false},
      {"https://stats.example.org/apps/#top", false},
      {"", false},
  };
  for (auto [url, accepted] : cases) EXPECT_EQ(Config::isAcceptedServerUrl(url), accepted) << url;
}

// The operations are appended to the base, so a base is kept as a folder.
TEST_F(ConfigTest, StatisticsAddressIsKeptWithItsClosingSlash) {
  // Without the added slash, appending "x" to .../stats would give .../statsx instead of
  // .../stats/x. A base that already ends in a slash does not get a second one.
  const std::pair<const char*, const char*> cases[] = {
      {"https://stats.example.org/apps/", "https://stats.example.org/apps/"},
      {"https://stats.example.org/stats", "https://stats.example.org/stats/"},
      {"https://stats.example.org", "https://stats.example.org/"},
      {"http://127.0.0.1:5000", "http://127.0.0.1:5000/"},
  };
  for (auto [given, kept] : cases) {
    Config c;
    EXPECT_TRUE(c.setServerUrl(given)) << given;
    EXPECT_EQ(c.serverUrl(), kept);
  }
}

TEST_F(ConfigTest, RefusedAddressKeepsTheOldOneAndSaysSo) {
  Config c = tracing();
  // Plain http is accepted here because the host is loopback. It gives the refusal below a known
  // value that must survive.
  EXPECT_TRUE(c.setServerUrl("http://127.0.0.1:5000/apps/"));
  EXPECT_FALSE(c.setServerUrl("http://stats.example.org/apps/"));
  EXPECT_EQ(c.serverUrl(), "http://127.0.0.1:5000/apps/");
  EXPECT_TRUE(traced("SERVER_URL refused"));
}

TEST_F(ConfigTest, FileOverridesKeyByKey) {
  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's file.
  auto path = std::filesystem::temp_directory_path() / ("pb-config-" + std::to_string(::getpid()) + ".json");
  {
    // The inner block closes the stream, which flushes the text to disk before loadFile() reads
    // it.
    std::ofstream out(path);
    out << R"({"SERVER_URL": "https://s.example.org/apps/", "SERVER_DELAY": 2.5, "emailContact": "a@b.c",
              "musicWebsite": "https://music.example.org", "SERVER_APP_NAME": "", "colour": 3})";
  }
  Config c = tracing();
  // The result is false as soon as one key is refused, so false does not mean that nothing
  // changed. The two here are the empty SERVER_APP_NAME and the unknown colour.
  EXPECT_FALSE(c.loadFile(path.string()));  // two keys refused, the rest applied
  std::filesystem::remove(path);
  EXPECT_EQ(c.serverUrl(), "https://s.example.org/apps/");
  EXPECT_EQ(c.serverDelay(), 2.5);
  EXPECT_EQ(c.emailContact(), "a@b.c");
  EXPECT_EQ(c.musicWebsite(), "https://music.example.org");
  EXPECT_EQ(c.serverAppName(), "moonfolio");
  EXPECT_TRUE(traced("colour refused: unknown key"));

  EXPECT_FALSE(c.loadFile(path.string()));  // gone now
  // The top level must be an object, because settings are found by key; an array has none.
  EXPECT_FALSE(c.apply(nlohmann::json::array()));
  // A delay of 0 and a number given for a text are both refused, so the 2.5 from the file still
  // stands below.
  EXPECT_FALSE(c.set(Config::kServerDelay, 0));
  EXPECT_FALSE(c.set(Config::kEmailContact, 5));
  EXPECT_EQ(c.serverDelay(), 2.5);
}

TEST_F(ConfigTest, BrokenFileChangesNothing) {
  auto path =
      std::filesystem::temp_directory_path() / ("pb-config-bad-" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream out(path);
    // The text stops after the comma, with a valid address before the break. That address must not
    // be applied, so the whole file has to parse before any key is set.
    out << R"({"SERVER_URL": "https://s.example.org/apps/",)";
  }
  Config c = tracing();
  EXPECT_FALSE(c.loadFile(path.string()));
  std::filesystem::remove(path);
  EXPECT_EQ(c.serverUrl(), "");
  EXPECT_TRUE(traced("is not valid JSON"));
}

// A configuration file is outside input like the settings record: limits before parsing, and
// a link or address that would leave the application in an unsafe form is refused.
TEST_F(ConfigTest, FilesPastALimitAndUnsafeLinksAreRefused) {
  auto dir = std::filesystem::temp_directory_path() / ("pb-config-limits-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const struct {
    const char* what;
    std::string text;  // empty: a FIFO (a folder on Windows, which has no FIFOs in its files)
    const char* trace;
  } files[] = {
      // Refused on its size (100 KB) before the nesting is even looked at.
      {"nested 50,000 deep", "{\"x\":" + std::string(50000, '[') + std::string(50000, ']') + "}",
       "larger than"},
      {"nested past the limit", "{\"x\":[[[[1]]]]}", "nested deeper"},
      {"larger than the limit", "{\"musicComposer\":\"" + std::string(Config::kMaxFileBytes, 'x') + "\"}",
       "larger than"},
      {"no regular file", "", "not a regular file"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    auto path = (dir / "c.json").string();
    // The rows share one path, and both mkfifo() and create_directory() need it to be free.
    std::filesystem::remove(path);
    if (f.text.empty()) {
#ifdef _WIN32
      ASSERT_TRUE(std::filesystem::create_directory(path));
#else
      // Opening a FIFO for reading blocks until a writer comes, and here none does. The file type
      // therefore has to be checked before the file is opened, or this test would hang.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
#endif
    } else {
      // The temporary stream is destroyed at the end of this statement, so the file is complete
      // before it is loaded.
      std::ofstream(path) << f.text;
    }
    Config c = tracing();
    EXPECT_FALSE(c.loadFile(path));
    EXPECT_TRUE(traced(f.trace));
    // This matters most for the oversized row, whose only key is a known one: its long text must
    // not replace the default composer.
    EXPECT_EQ(c.musicComposer(), Config{}.musicComposer());
  }
  std::filesystem::remove_all(dir);

  const struct {
    const char* key;
    const char* value;
  } refused[] = {
      {Config::kLinkAnd, "file:///etc/passwd"},
      {Config::kLinkAnd, "smb://server/share"},
      {Config::kLinkIos, "javascript:alert(1)"},
      {Config::kLinkIos, "mailto:a@b.c"},
      {Config::kEmailContact, "a@b.c?attach=/etc/passwd"},
      {Config::kEmailContact, "a@b.c,c@d.e"},
      {Config::kEmailContact, "Name <a@b.c>"},
  };
  for (const auto& r : refused) {
    Config c;
    EXPECT_FALSE(c.set(r.key, r.value)) << r.key << " " << r.value;
  }
  Config c;
  EXPECT_TRUE(c.set(Config::kLinkIos, "https://apps.apple.com/app/id1"));
  // An empty contact is allowed, unlike the empty application name in the file test above.
  EXPECT_TRUE(c.set(Config::kEmailContact, ""));
  EXPECT_EQ(c.linkIos(), "https://apps.apple.com/app/id1");
}

}  // namespace
}  // namespace pb
