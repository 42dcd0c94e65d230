// The file record store: round trips, names that could escape the folder, unreadable records
// set aside, and a writer killed mid-flush never leaving a broken record.
#include <gtest/gtest.h>
#ifndef _WIN32
// The kill test forks; Windows has no fork, and its file replacement is covered by the others.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include "runtime/core/EventLog.h"
#include "runtime/storage/FileRecordStore.h"
#include "runtime/storage/MemoryRecordStore.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FileRecordStore, SavedRecordLoadsBackInANewStore) {
  EventLog log;
  TempDir dir;
  nlohmann::json record = {{"appLng", 3}, {"isMusic", false}, {"lastView", "home"}, {"list", {{"1", 2}}}};
  // The folder as given, and one below a user name outside ASCII (a profile folder on Windows,
  // whose file functions would read a plain string in the local code page), created as well.
  for (std::string folder : {dir.path(), dir.path() + "/Łucja Zoë/picturebooks"}) {
    SCOPED_TRACE(folder);
    ASSERT_TRUE(FileRecordStore(log, folder, "org", "app").save("baza", record));
    FileRecordStore again(log, folder, "org", "app");
    auto loaded = again.load("baza");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, record);
    EXPECT_FALSE(again.load("never").has_value());
    // Nothing but the record itself is left in the folder.
    int files = 0;
    for (auto& e : fs::directory_iterator(fs::path(std::u8string(folder.begin(), folder.end()))))
      files += e.is_regular_file();
    EXPECT_EQ(files, 1);
  }
}

TEST(FileRecordStore, CreatesAMissingFolder) {
  EventLog log;
  TempDir dir;
  std::string nested = dir.file("a/b");
  FileRecordStore store(log, nested, "org", "app");
  EXPECT_EQ(store.folder(), nested);
  EXPECT_TRUE(store.save("baza", {{"id", 1}}));
}

TEST(FileRecordStore, RefusesNamesThatCouldLeaveTheFolder) {
  EventLog log;
  TempDir dir;
  FileRecordStore store(log, dir.file("data"), "org", "app");
  for (std::string name : std::vector<std::string>{"../baza", "a/b", "", ".", "..", "x.json",
                                                   "name with space", "\xc5\xbc", std::string(65, 'a')}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(FileRecordStore::isValidName(name));
    EXPECT_FALSE(store.save(name, {{"x", 1}}));
    EXPECT_FALSE(store.load(name).has_value());
  }
  EXPECT_FALSE(fs::exists(dir.file("baza.json")));
  for (std::string name : std::vector<std::string>{"baza", "a-b_C9", std::string(64, 'z')})
    EXPECT_TRUE(FileRecordStore::isValidName(name));
}

TEST(FileRecordStore, RefusesARecordThatIsNotAnObject) {
  EventLog log;
  TempDir dir;
  FileRecordStore store(log, dir.path(), "org", "app");
  EXPECT_FALSE(store.save("baza", nlohmann::json::array({1, 2})));
  EXPECT_FALSE(store.load("baza").has_value());
}

TEST(FileRecordStore, UnreadableRecordIsKeptAsideAndReportedAbsent) {
  struct Case {
    const char* what;
    std::string text;
  };
  for (const Case& c : {Case{"truncated JSON", "{\"appLng\": 3, \"isMu"}, Case{"an array", "[1, 2]"},
                        Case{"empty file", ""}, Case{"binary junk", std::string("\0\xff\x01", 3)}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    test::LogCapture capture;
    writeText(dir.file("baza.json"), c.text);
    FileRecordStore store(capture.log(), dir.path(), "org", "app");
    EXPECT_FALSE(store.load("baza").has_value());
    EXPECT_EQ(readText(dir.file("baza.json.broken-1")), c.text);
    EXPECT_FALSE(fs::exists(dir.file("baza.json")));
    EXPECT_TRUE(capture.traced("broken-1"));
    // The defaults written next replace it; a second bad record does not overwrite the first.
    EXPECT_TRUE(store.save("baza", {{"id", 0}}));
    EXPECT_EQ(store.load("baza"), (nlohmann::json{{"id", 0}}));
    writeText(dir.file("baza.json"), "not json");
    EXPECT_FALSE(store.load("baza").has_value());
    EXPECT_EQ(readText(dir.file("baza.json.broken-1")), c.text);
    EXPECT_EQ(readText(dir.file("baza.json.broken-2")), "not json");
  }
}

// Records that break a limit go aside like unreadable ones, before anything is allocated or
// recursed on; a FIFO or a device where the record should be must not block the start.
TEST(FileRecordStore, RecordsBreakingALimitAreKeptAsideAndReportedAbsent) {
  EventLog log;
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
  };
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const Case cases[] = {
      {"nested 50,000 deep", [&](const std::string& p) { writeText(p, "{\"a\":" + deep + "}"); }},
      {"nested just past the limit",
       [](const std::string& p) {
         int d = FileRecordStore::kMaxRecordDepth;
         writeText(p, "{\"a\":" + std::string(d, '[') + std::string(d, ']') + "}");
       }},
      {"valid but larger than the limit",
       [](const std::string& p) {
         writeText(p, nlohmann::json{{"pad", std::string(FileRecordStore::kMaxRecordBytes, 'x')}}.dump());
       }},
      {"a number out of range", [](const std::string& p) { writeText(p, "{\"runCounter\": 1e400}"); }},
#ifndef _WIN32
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
#endif
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.make(dir.file("baza.json"));
    FileRecordStore store(log, dir.path(), "org", "app");
    EXPECT_FALSE(store.load("baza").has_value());
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("baza.json"))));
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.file("baza.json.broken-1"))));
    EXPECT_TRUE(store.save("baza", {{"id", 0}}));
    EXPECT_EQ(store.load("baza"), (nlohmann::json{{"id", 0}}));
  }
  // At the limit itself the record is still read.
  TempDir dir;
  int d = FileRecordStore::kMaxRecordDepth - 1;
  nlohmann::json atLimit = nlohmann::json::parse("{\"a\":" + std::string(d, '[') + std::string(d, ']') + "}");
  FileRecordStore store(log, dir.path(), "org", "app");
  ASSERT_TRUE(store.save("baza", atLimit));
  EXPECT_EQ(store.load("baza"), atLimit);
}

// What is saved must load again: a save that would break a limit is refused and leaves the
// stored record as it was.
TEST(FileRecordStore, RefusesToSaveWhatItWouldRefuseToLoad) {
  EventLog log;
  TempDir dir;
  FileRecordStore store(log, dir.path(), "org", "app");
  ASSERT_TRUE(store.save("baza", {{"n", 1}}));
  nlohmann::json deep = 1;
  for (int i = 0; i < 50000; ++i) deep = nlohmann::json::array({std::move(deep)});
  EXPECT_FALSE(store.save("baza", {{"deep", std::move(deep)}}));
  EXPECT_FALSE(store.save("baza", {{"pad", std::string(FileRecordStore::kMaxRecordBytes, 'x')}}));
  EXPECT_FALSE(store.save("baza", {{"n", std::numeric_limits<double>::infinity()}}));
  EXPECT_EQ(store.load("baza"), (nlohmann::json{{"n", 1}}));
}

TEST(FileRecordStore, LeftoversOfInterruptedWritesAreRemovedAtTheNextStart) {
  EventLog log;
  TempDir dir;
  for (const char* leftover : {"baza.json.tmp-AbC123", "other.json.tmp-zzzzzz"})
    writeText(dir.file(leftover), "{");
  // Files that only look alike stay: they are not ours.
  for (const char* kept : {"notes.txt", "baza.json.tmp-short", "baza.json.broken-1", "a b.json.tmp-AbC123"})
    writeText(dir.file(kept), "x");
  FileRecordStore store(log, dir.path(), "org", "app");
  EXPECT_FALSE(fs::exists(dir.file("baza.json.tmp-AbC123")));
  EXPECT_FALSE(fs::exists(dir.file("other.json.tmp-zzzzzz")));
  for (const char* kept : {"notes.txt", "baza.json.tmp-short", "baza.json.broken-1", "a b.json.tmp-AbC123"})
    EXPECT_TRUE(fs::exists(dir.file(kept))) << kept;
}

#ifndef _WIN32
// A record whose every part tells which save wrote it, so a mix of two saves shows. It is
// large (a store with a raised size limit) so that a random kill often lands inside the write.
constexpr std::size_t kGenerationLimit = 4u << 20;
nlohmann::json generation(int n) {
  return {{"n", n}, {"pad", std::string(1 << 20, static_cast<char>('a' + n % 26))}};
}

bool isWholeGeneration(const nlohmann::json& r) {
  if (!r.is_object() || !r.contains("n") || !r["n"].is_number_integer()) return false;
  return r["pad"] == generation(r["n"].get<int>())["pad"];
}

TEST(FileRecordStore, WriterKilledDuringAFlushLeavesTheOldOrTheNewRecord) {
  EventLog log;
  TempDir dir;
  ASSERT_TRUE(FileRecordStore(log, dir.path(), "org", "app", kGenerationLimit).save("baza", generation(0)));
  std::mt19937 rng(12345);
  int last = 0;
  for (int round = 0; round < 50; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileRecordStore store(log, dir.path(), "org", "app", kGenerationLimit);
      for (int n = last + 1;; ++n) store.save("baza", generation(n));
    }
    ::usleep(std::uniform_int_distribution<int>(500, 12000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto text = readText(dir.file("baza.json"));
    auto record = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(isWholeGeneration(record)) << "round " << round << ", " << text.size() << " bytes";
    EXPECT_GE(record["n"].get<int>(), last);
    last = record["n"].get<int>();
  }
  // Whatever temporary files the kills left behind never take the record's place.
  auto loaded = FileRecordStore(log, dir.path(), "org", "app", kGenerationLimit).load("baza");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ((*loaded)["n"], last);
}

#endif

// A killed process rarely stops inside one write(), so the test above seldom sees an in-place
// rewrite fail; this one does every time: the old file (held by a second link) must stay as it
// was, because the new record arrives as a new file renamed over it.
TEST(FileRecordStore, SaveReplacesTheFileInsteadOfRewritingIt) {
  EventLog log;
  TempDir dir;
  FileRecordStore store(log, dir.path(), "org", "app");
  ASSERT_TRUE(store.save("baza", {{"n", 1}}));
  fs::create_hard_link(dir.file("baza.json"), dir.file("old-link"));
  ASSERT_TRUE(store.save("baza", {{"n", 2}}));
  EXPECT_EQ(nlohmann::json::parse(readText(dir.file("old-link"))), (nlohmann::json{{"n", 1}}));
  EXPECT_EQ(store.load("baza"), (nlohmann::json{{"n", 2}}));
}

TEST(MemoryRecordStore, RefusedSaveKeepsTheOldRecord) {
  EventLog log;
  MemoryRecordStore store(log);
  EXPECT_TRUE(store.save("baza", {{"id", 1}}));
  store.setRefuseSaves(true);
  EXPECT_FALSE(store.save("baza", {{"id", 2}}));
  EXPECT_EQ(store.load("baza"), (nlohmann::json{{"id", 1}}));
  EXPECT_EQ(store.saveCount(), 1);
}

}  // namespace
}  // namespace pb::runtime
