// Reading the word-timing files of the narration: what is refused (so a subtitle is never lit in
// the wrong place), and which word is being spoken at a position of the sound.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>  // mkfifo
#endif

#include <filesystem>
#include <fstream>

#include "app/books/WordTimings.h"

namespace pb {
namespace {

TEST(WordTimings, RefusesFilesThatDoNotFitTheirLine) {
  struct Case {
    const char* json;
    const char* error;  // a part of the reason, or "" for a valid file
  };
  const int codePoints = 18;  // "one two three four"
  for (Case c : {Case{"[[200,600,0,3],[700,1100,4,3],[1200,1700,8,5],[1800,2400,14,4]]", ""},
                 Case{"[[0,10,0,3],[10,20,4,3]]", ""},  // words may touch
                 Case{"", "not a JSON array"}, Case{"{\"words\":[]}", "not a JSON array"},
                 Case{"[[1,2,3", "not a JSON array"}, Case{"[]", "no words"},
                 Case{"[[200,600,0]]", "word 0: not four whole numbers"},
                 Case{"[[200,600,0,3,1]]", "word 0: not four whole numbers"},
                 Case{"[[200,600,\"0\",3]]", "word 0: not four whole numbers"},
                 Case{"[[-5,600,0,3]]", "word 0: not four whole numbers"},
                 Case{"[[200.5,600,0,3]]", "word 0: not four whole numbers"},
                 Case{"[[200,6e12,0,3]]", "word 0: not four whole numbers"},
                 Case{"[[600,600,0,3]]", "word 0: empty"}, Case{"[[200,600,0,0]]", "word 0: empty"},
                 Case{"[[200,600,14,5]]", "word 0: outside the subtitle text"},
                 Case{"[[700,1100,4,3],[200,600,0,3]]", "word 1: out of order"},
                 Case{"[[200,800,0,3],[700,1100,4,3]]", "word 1: out of order"},
                 Case{"[[200,600,0,5],[700,1100,4,3]]", "word 1: out of order"}}) {
    std::string error;
    auto t = WordTimings::parse(c.json, codePoints, error);
    if (*c.error == 0) {
      EXPECT_TRUE(t) << c.json << ": " << error;
    } else {
      EXPECT_FALSE(t) << c.json;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave '" << error << "'";
    }
  }
}

// What stands where a timing file should be is named in the reason: a FIFO or a folder is not
// a missing file, and a FIFO must be refused without waiting for a writer.
TEST(WordTimings, LoadRefusesWhatIsNotAFileOfItsSize) {
  const auto dir = std::filesystem::temp_directory_path() / "pb-timings-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder.words.json");
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((dir / "fifo.words.json").c_str(), 0600), 0);
#else
  std::filesystem::create_directories(dir / "fifo.words.json");  // no FIFOs there
#endif
  std::ofstream(dir / "large.words.json") << std::string(WordTimings::kMaxFileBytes + 1, ' ');
  std::ofstream(dir / "good.words.json") << "[[0,10,0,3]]";
  struct Case {
    const char* file;
    const char* error;  // a part of the reason, or "" for a file that loads
  };
  for (Case c : {Case{"good", ""}, Case{"missing", "does not exist"}, Case{"fifo", "not a regular file"},
                 Case{"folder", "not a regular file"}, Case{"large", "larger than"}}) {
    std::string error;
    auto t = WordTimings::load((dir / (std::string(c.file) + ".words.json")).string(), 18, error);
    EXPECT_EQ(t.has_value(), *c.error == 0) << c.file << ": " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.file << " gave '" << error << "'";
  }
  std::filesystem::remove_all(dir);
}

TEST(WordTimings, WordBeingSpokenHoldsThroughShortPauses) {
  std::string error;
  auto t = WordTimings::parse("[[200,600,0,3],[700,1100,4,3],[1500,1700,8,5]]", 18, error);
  ASSERT_TRUE(t) << error;
  struct Case {
    double ms;
    int word;
  };
  for (Case c :
       {Case{0, -1}, Case{199, -1}, Case{200, 0}, Case{599, 0}, Case{650, 0}, Case{700, 1}, Case{1100, 1},
        Case{1349, 1}, Case{1350, -1}, Case{1500, 2}, Case{1949, 2}, Case{1950, -1}, Case{99999, -1}}) {
    EXPECT_EQ(t->wordAt(c.ms), c.word) << c.ms << " ms";
  }
  for (auto [cp, word] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {3, -1}, {4, 1}, {12, 2}, {13, -1}})
    EXPECT_EQ(t->wordWithCodePoint(cp), word) << "code point " << cp;
}

}  // namespace
}  // namespace pb
