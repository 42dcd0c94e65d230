// The settings record: defaults on first and later starts, what survives a restart, reads of
// nothing, indexed entries, adds, entry names for the phrase table, and refused flushes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "app/MK.h"
#include "app/SO.h"
#include "runtime/storage/FileRecordStore.h"
#include "runtime/storage/MemoryRecordStore.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"

namespace pb {
namespace {

using nlohmann::json;

class SOTest : public ::testing::Test {
 protected:
  json stored() { return store.load(SO::kRecordName).value_or(json()); }
  bool traced(const std::string& part) { return capture.traced(part); }
  runtime::EventLog& log() { return capture.log(); }

  runtime::test::LogCapture capture;
  runtime::MemoryRecordStore store{capture.log()};
};

TEST_F(SOTest, FirstStartAppliesEveryDefaultAndWritesOnce) {
  SO so(store, log());
  const json expected = {{"id", 0},
                         {"appLng", 0},
                         {"runCounter", 1},
                         {"rateCounter", 0},
                         {"initStart", false},
                         {"lastView", "dashboard"},
                         {"rateClick", false},
                         {"isSFX", true},
                         {"isSound", true},
                         {"isMusic", true},
                         {"isLector", true},
                         {"isSub", false},
                         {"isStats", true},
                         {"firstTime", true},
                         {"autoRun", false}};
  EXPECT_EQ(so.record(), expected);
  EXPECT_EQ(stored(), expected);
  EXPECT_EQ(store.saveCount(), 1);
}

TEST_F(SOTest, LaterStartsCountAndKeepStoredChoices) {
  {
    SO so(store, log());
    so.write("id", 4711);
    so.write("isMusic", false);
    so.write("isSub", true);
    so.write("appLng", 0);
    so.write("rateCounter", 0);
  }
  for (int start = 2; start <= 4; ++start) SO again(store, log());
  SO fifth(store, log());
  EXPECT_EQ(fifth.read("runCounter"), 5);
  EXPECT_EQ(fifth.readInt("runCounter"), 5);
  EXPECT_EQ(fifth.read("id"), 4711);
  EXPECT_EQ(fifth.read("isMusic"), false);
  EXPECT_EQ(fifth.read("isSub"), true);
  EXPECT_EQ(fifth.read("appLng"), 0);
  EXPECT_EQ(stored()["runCounter"], 5);
}

TEST_F(SOTest, NothingIsUnequalToFalseZeroAndEveryText) {
  SO so(store, log());
  auto v = so.read("neverWritten");
  EXPECT_TRUE(v.isNothing());
  EXPECT_FALSE(v == false);
  EXPECT_FALSE(v == true);
  EXPECT_FALSE(v == 0);
  EXPECT_FALSE(v == "");
  EXPECT_FALSE(v == "NO_TRANSLATION");
  EXPECT_TRUE(v.json().is_null());
  EXPECT_EQ(MK::toText(v), "null");
  EXPECT_EQ(MK::toText(so.read("lastView")), "dashboard");
  // A stored false is not 0 and a stored 0 is not false either.
  EXPECT_FALSE(so.read("initStart") == 0);
  EXPECT_FALSE(so.read("id") == false);
  EXPECT_EQ(so.readBool("neverWritten", true), true);
  EXPECT_EQ(so.readInt("neverWritten", -1), -1);
  EXPECT_EQ(so.readString("neverWritten", "x"), "x");
  // A typed read of a value of another type falls back too.
  EXPECT_EQ(so.readBool("lastView", true), true);
  EXPECT_EQ(so.readString("isMusic", "?"), "?");
}

TEST_F(SOTest, WriteWithIndexCreatesTheEntryAndPersistsIt) {
  SO so(store, log());
  EXPECT_TRUE(so.write("scores", 12, 3));
  EXPECT_TRUE(so.write("scores", "x", "name"));
  EXPECT_EQ(so.read("scores", 3), 12);
  EXPECT_EQ(so.read("scores", "name"), "x");
  EXPECT_TRUE(so.read("scores", 4).isNothing());
  EXPECT_EQ(so.read("scores").json(), json({{"3", 12}, {"name", "x"}}));
  EXPECT_EQ(stored()["scores"], json({{"3", 12}, {"name", "x"}}));

  SO again(store, log());
  EXPECT_EQ(again.read("scores", 3), 12);
}

TEST_F(SOTest, IndexOnAPlainValueIsRefusedAndKeepsTheValue) {
  SO so(store, log());
  EXPECT_FALSE(so.write("lastView", true, 1));
  EXPECT_EQ(so.read("lastView"), "dashboard");
  EXPECT_TRUE(so.read("lastView", 1).isNothing());
}

TEST_F(SOTest, AddChangesNumbersOnly) {
  SO so(store, log());
  const int saves = store.saveCount();
  EXPECT_FALSE(so.add("neverWritten", 1));
  EXPECT_FALSE(so.add("lastView", 1));
  EXPECT_FALSE(so.add("scores", 1, 3));
  EXPECT_EQ(so.record().count("neverWritten"), 0u);
  EXPECT_EQ(store.saveCount(), saves);

  EXPECT_TRUE(so.add("rateCounter", 2));
  EXPECT_TRUE(so.add("rateCounter", 1));
  EXPECT_EQ(so.read("rateCounter"), 3);
  EXPECT_TRUE(so.record()["rateCounter"].is_number_integer());
  EXPECT_EQ(stored()["rateCounter"], 3);

  so.write("scores", 10, 3);
  EXPECT_TRUE(so.add("scores", -4, 3));
  EXPECT_FALSE(so.add("scores", 1, 9));
  EXPECT_EQ(so.read("scores", 3), 6);
  EXPECT_EQ(so.read("scores").json(), json({{"3", 6}}));
}

TEST_F(SOTest, ForTranslationNamesTheStoredValue) {
  SO so(store, log());
  EXPECT_EQ(so.forTranslation("neverWritten"), "NO_TRANSLATION");
  so.write("appLng", 3);
  EXPECT_EQ(so.forTranslation("appLng"), "appLng_3");
  so.write("mood", "happy", 2);
  EXPECT_EQ(so.forTranslation("mood", "2"), "mood_happy");
  EXPECT_EQ(so.forTranslation("mood", "5"), "NO_TRANSLATION");
  EXPECT_EQ(so.forTranslation("isMusic"), "isMusic_true");
}

TEST_F(SOTest, RefusedFlushKeepsTheChangeInMemoryAndSaysSo) {
  SO so(store, log());
  store.setRefuseSaves(true);
  EXPECT_FALSE(so.write("isMusic", false));
  EXPECT_EQ(so.read("isMusic"), false);
  EXPECT_EQ(stored()["isMusic"], true);
  EXPECT_TRUE(traced("SO: flush()"));

  store.setRefuseSaves(false);
  EXPECT_TRUE(so.write("isSub", true));
  EXPECT_EQ(stored()["isMusic"], false);  // the next flush carries the earlier change too
}

TEST_F(SOTest, DamagedValuesGiveWayToTheirDefaults) {
  store.save(SO::kRecordName, {{"isMusic", "yes"},
                               {"appLng", 12},
                               {"runCounter", -3},
                               {"id", 77.0},
                               {"rateCounter", 2.5},
                               {"lastView", 5},
                               {"isSub", true},
                               {"other", "kept"}});
  SO so(store, log());
  EXPECT_EQ(so.read("isMusic"), true);
  EXPECT_EQ(so.read("appLng"), 0);
  EXPECT_EQ(so.read("runCounter"), 1);
  EXPECT_EQ(so.read("lastView"), "dashboard");
  EXPECT_EQ(so.read("id"), 77);
  EXPECT_EQ(so.read("rateCounter"), 0);
  EXPECT_EQ(so.read("isSub"), true);
  EXPECT_EQ(so.read("other"), "kept");
  EXPECT_TRUE(traced("appLng"));
}

// Gives back whatever record it was built with, as a damaged file would.
class FixedRecordStore : public runtime::RecordStore {
 public:
  explicit FixedRecordStore(json record) : record_(std::move(record)) {}
  std::optional<json> load(const std::string&) override { return record_; }
  bool save(const std::string&, const json& record) override {
    record_ = record;
    return true;
  }
  void discard(const std::string&, const std::string&) override { record_ = json(); }

 private:
  json record_;
};

TEST_F(SOTest, ARecordThatIsNotAnObjectStartsFromDefaults) {
  FixedRecordStore damaged(json::array({1, 2}));
  SO so(damaged, log());
  EXPECT_EQ(so.read("runCounter"), 1);
  EXPECT_EQ(so.read("isLector"), true);
  EXPECT_TRUE(damaged.load("baza")->is_object());
}

TEST_F(SOTest, AStoredNullCountsAsNothing) {
  {
    SO first(store, log());
    first.write("isSub", nullptr);
    EXPECT_TRUE(first.read("isSub").isNothing());
  }
  SO second(store, log());
  EXPECT_EQ(second.read("isSub"), false);
}

// The start counter at the end of its range stays there: wrapping round would make it
// negative, and the next start would throw it away as damaged and count from 1 again.
TEST_F(SOTest, TheRunCounterSaturatesInsteadOfOverflowing) {
  const long long max = std::numeric_limits<long long>::max();
  for (long long start : {max - 1, max}) {
    SCOPED_TRACE(start);
    store.save(SO::kRecordName, {{"runCounter", start}});
    { SO first(store, log()); }
    SO second(store, log());
    EXPECT_EQ(second.readInt("runCounter"), max);
    EXPECT_TRUE(second.add("runCounter", 1));
    EXPECT_EQ(stored()["runCounter"], max);
  }
  // Found by the record fuzzer: a whole float past the range of counts once stayed, read back
  // as no count, and was sent to the server as 0.
  store.save(SO::kRecordName, {{"runCounter", 9.2e38}});
  SO huge(store, log());
  EXPECT_EQ(huge.readInt("runCounter"), 1);
}

// A record nested 50,000 deep parses, and once crashed the first save with the recursion of
// the dump: it is set aside at start like an unreadable record, the defaults apply and the
// record written is whole.
TEST_F(SOTest, ADeeplyNestedRecordIsSetAsideAndTheDefaultsApply) {
  std::string dir = runtime::test::makeTempFolder("pb-so-");
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "/baza.json") << "{\"isSub\":true,\"x\":" << std::string(50000, '[')
                                    << std::string(50000, ']') << "}";
  {
    runtime::FileRecordStore files(log(), dir, "org", "app");
    SO so(files, log());
    EXPECT_EQ(so.readInt("runCounter"), 1);
    EXPECT_FALSE(so.readBool("isSub", true));
    EXPECT_TRUE(so.write("isSub", true));
    auto back = files.load(SO::kRecordName);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)["isSub"], true);
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "/baza.json.broken-1"));
  std::filesystem::remove_all(dir);
}

// A record just under the store's limit with a key this version does not know grows past the
// limit once the defaults are added. The unknown key goes, largest first, so the count of starts
// and the person's changes are written; a small unknown key that still fits stays.
TEST_F(SOTest, UnknownKeysGiveWaySoTheRecordCanAlwaysBeSaved) {
  std::string dir = runtime::test::makeTempFolder("pb-so-");
  ASSERT_FALSE(dir.empty());
  const std::string big(runtime::FileRecordStore::kMaxRecordBytes - 100, 'x');
  std::ofstream(dir + "/baza.json") << json{{"isSub", true}, {"foreign", big}, {"small", 3}}.dump();
  {
    runtime::FileRecordStore files(log(), dir, "org", "app");
    SO so(files, log());
    EXPECT_EQ(so.readInt("runCounter"), 1);
    EXPECT_TRUE(so.write("isMusic", false));
    auto back = files.load(SO::kRecordName);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)["runCounter"], 1);
    EXPECT_EQ((*back)["isMusic"], false);
    EXPECT_EQ((*back)["isSub"], true);
    EXPECT_EQ((*back)["small"], 3);
    EXPECT_FALSE(back->contains("foreign"));
    EXPECT_TRUE(traced("dropped the unknown key foreign"));
    // A key of this run's own that cannot fit is refused, and nothing else is lost for it.
    EXPECT_FALSE(so.write("mine", big + big));
    EXPECT_EQ((*files.load(SO::kRecordName))["isMusic"], false);
  }
  runtime::FileRecordStore files(log(), dir, "org", "app");
  SO again(files, log());
  EXPECT_EQ(again.readInt("runCounter"), 2);
  EXPECT_FALSE(again.readBool("isMusic", true));
  std::filesystem::remove_all(dir);
}

// A text of the table that is far longer than any view's name is damage like a wrong type.
TEST_F(SOTest, AnOverlongTextGivesWayToItsDefault) {
  store.save(SO::kRecordName, {{"lastView", std::string(300, 'v')}, {"isSub", true}});
  SO so(store, log());
  EXPECT_EQ(so.read("lastView"), "dashboard");
  EXPECT_EQ(so.read("isSub"), true);
}

}  // namespace
}  // namespace pb
