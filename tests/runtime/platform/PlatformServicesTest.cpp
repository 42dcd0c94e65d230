// The desktop's stand-ins for phone components log what would leave the application; the
// desktop text field edits UTF-8 text by code points.
#include <gtest/gtest.h>

#include "runtime/core/EventLog.h"
#include "runtime/platform/FakeTextEntry.h"
#include "runtime/platform/LinkPolicy.h"
#include "runtime/platform/LoggingAnalytics.h"
#include "runtime/platform/LoggingRating.h"
#include "runtime/platform/LoggingShare.h"
#include "runtime/platform/NullDeviceInfo.h"
#include "runtime/platform/RecordingUrlOpener.h"
#include "runtime/platform/SdlTextEntry.h"
#include "runtime/platform/TextEditModel.h"
#include "runtime/support/LogCapture.h"

namespace pb::runtime {
namespace {

class LoggedTest : public ::testing::Test {
 protected:
  std::vector<nlohmann::json> logged(const std::string& kind) { return capture.ofKind(kind); }
  EventLog& log() { return capture.log(); }

  test::LogCapture capture;
};

TEST_F(LoggedTest, OutgoingActionsAreLoggedWithTheirFields) {
  LoggingAnalytics analytics(log());
  analytics.logEvent("view_item", {{"item_id", "book_3"}});
  analytics.logEvent("app_open", {});
  auto a = logged("analytics");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0]["event"], "view_item");
  EXPECT_EQ(a[0]["params"]["item_id"], "book_3");
  // An event without parameters still carries an object, so a reader of the log can look up a
  // field without first checking for null.
  EXPECT_TRUE(a[1]["params"].is_object());

  LoggingShare share(log());
  share.share("Moon\n\nGoogle Play: https://x");
  ASSERT_EQ(logged("share").size(), 1u);
  EXPECT_EQ(logged("share")[0]["text"], "Moon\n\nGoogle Play: https://x");

  RecordingUrlOpener urls(log());
  EXPECT_TRUE(urls.open("mailto:someone@example.com"));
  EXPECT_EQ(logged("url").at(0)["url"], "mailto:someone@example.com");
  EXPECT_EQ(urls.opened().size(), 1u);
}

// Links reach the system's handler only as web pages or mail: a configured "file:" or
// "javascript:" link could open local files, shares or other applications.
TEST_F(LoggedTest, OnlyWebAndMailLinksReachTheOpener) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=x", true},
      {"HTTP://example.org/", true},
      {"mailto:a@example.org", true},
      {"file:///etc/passwd", false},
      {"smb://server/share", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\n", false},
      {"mailto:", false},
      {"", false},
      // What a Windows shell would run or open instead of a page.
      {"HTTP://127.0.0.1:8080/apps/", true},
      {"https:", false},
      {"https:/x", false},
      {"file:///C:/Windows/System32/calc.exe", false},
      {"C:\\Windows\\System32\\calc.exe", false},
      {"calc.exe", false},
      {"\\\\server\\share\\run.bat", false},
      {"ms-settings:privacy", false},
      // Authorities that name no host.
      {"https://[/", false},
      {"https://[::1/", false},
      {"https://[]/", false},
      {"https://[::1]x/", false},
      {"https://:443/", false},
      {"https://example.org:80x/", false},
      {"https://exa\"mple.org/", false},
      {"https://user@/", false},
      {"https://[::1]:8080/apps/", true},
      {"https://user@example.org:8443/", true},
      {"https://\xc5\x82\xc3\xb3"
       "d\xc5\xba.pl/",
       true},
  };
  RecordingUrlOpener urls(log());
  std::size_t opened = 0;
  // The rule and the opener are asked separately about the same link: a correct rule is no use if
  // open does not follow it.
  for (const auto& c : cases) {
    std::string url = c.url;
    EXPECT_EQ(isOpenableLink(url), c.opens) << c.url;
    EXPECT_EQ(urls.open(url), c.opens) << c.url;
    // The flag adds 0 or 1. Seven rows are marked true, so seven links must be in opened() and
    // seven in the log; a refused link that left a trace in either would break the count.
    opened += c.opens;
  }
  EXPECT_EQ(urls.opened().size(), opened);
  EXPECT_EQ(logged("url").size(), opened);
}

TEST_F(LoggedTest, AbsentComponentsSayNoSoCallersFallBack) {
  LoggingRating desktop(log()), device(log(), true);
  EXPECT_FALSE(desktop.available());
  EXPECT_FALSE(desktop.requestReview());
  EXPECT_FALSE(desktop.openStorePage());
  EXPECT_TRUE(device.requestReview());
  // Three requests were made, two of them refused, and three entries are expected: a refusal is
  // logged too, while asking available() adds nothing.
  EXPECT_EQ(logged("rating").size(), 3u);
  EXPECT_FALSE(LoggingShare(log()).available());
  EXPECT_FALSE(LoggingAnalytics(log()).available());
  NullDeviceInfo none;
  EXPECT_FALSE(none.available());
  EXPECT_EQ(none.language(), "");
  EXPECT_EQ(none.insets().top, 0);
}

TEST(TextEditModel, EditsByCodePointAndDropsInvalidBytes) {
  TextEditModel m;
  m.setText("Zażółć");
  // The cursor counts bytes, not letters: these six letters take 10 bytes, and setText leaves the
  // cursor behind the last one.
  EXPECT_EQ(m.cursor(), m.text().size());
  EXPECT_TRUE(m.backspace());  // one two-byte letter
  EXPECT_EQ(m.text(), "Zażół");
  // From byte 8 the two steps pass the two-byte "ł" and "ó" and stop at byte 4, so the X lands
  // right after "ż". A step of one byte would split a letter.
  m.moveLeft();
  m.moveLeft();
  m.insert("X");
  EXPECT_EQ(m.text(), "ZażXół");
  EXPECT_TRUE(m.deleteForward());
  EXPECT_EQ(m.text(), "ZażXł");
  // Only the "a" may enter. \xff is never valid in UTF-8, and \xc5 opens a two-byte letter whose
  // second byte does not follow.
  m.insert("a\xff\xc5");  // stray bytes from a broken source
  EXPECT_EQ(m.text(), "ZażXał");
  m.setText("one\ntwo\nthree");
  m.moveLeft();
  m.moveLineStart();
  m.insert(">");
  EXPECT_EQ(m.text(), "one\ntwo\n>three");
  m.setText("one\ntwo");
  // Four steps back from byte 7 reach byte 3, just before the line break. That already is the end
  // of the first line, so moveLineEnd must stay there and not run on to the end of "two".
  for (int i = 0; i < 4; ++i) m.moveLeft();
  m.moveLineEnd();
  m.insert("!");
  EXPECT_EQ(m.text(), "one!\ntwo");
  m.setText("");
  EXPECT_FALSE(m.backspace());
  EXPECT_FALSE(m.deleteForward());
}

SDL_Event keyDown(SDL_Keycode key) {
  SDL_Event e{};
  // SDL_Event is a union: the type tells the receiver that the key member is the one to read.
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

TEST(SdlTextEntry, TakesTypingAndEditingKeysOnlyWhileShown) {
  SdlTextEntry entry;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ż");
  EXPECT_FALSE(entry.handleEvent(text));  // hidden: the application gets everything
  std::vector<std::string> changes;
  entry.show("ab", {10, 20, 300, 100}, [&](const std::string& t) { changes.push_back(t); });
  EXPECT_TRUE(entry.handleEvent(text));
  EXPECT_TRUE(entry.handleEvent(keyDown(SDLK_RETURN)));
  EXPECT_TRUE(entry.handleEvent(keyDown(SDLK_BACKSPACE)));
  // The up key is taken although it changes nothing here, so the application does not act on it as
  // well. Escape is handed back for the application to use.
  EXPECT_TRUE(entry.handleEvent(keyDown(SDLK_UP)));
  EXPECT_FALSE(entry.handleEvent(keyDown(SDLK_ESCAPE)));
  // Three changes from five events: show does not report its starting text, and neither up nor
  // escape reports one.
  EXPECT_EQ(changes, (std::vector<std::string>{"abż", "abż\n", "abż"}));
  EXPECT_EQ(entry.rect().width, 300);
  entry.hide();
  EXPECT_EQ(entry.text(), "abż");
  EXPECT_TRUE(entry.rect().isEmpty());
  EXPECT_FALSE(entry.handleEvent(keyDown(SDLK_BACKSPACE)));
}

TEST(FakeTextEntry, TypingReachesTheCallerOnlyWhileShown) {
  FakeTextEntry entry;
  std::string last;
  entry.type("lost");
  // The text given to show is where typing starts, so "lost", typed while hidden, appears nowhere
  // in the result.
  entry.show("Hi", {0, 0, 10, 10}, [&](const std::string& t) { last = t; });
  entry.setAlign(TextAlign::Right);
  entry.type(" there");
  EXPECT_EQ(last, "Hi there");
  EXPECT_EQ(entry.style().align, TextAlign::Right);
  entry.hide();
  entry.type("!");
  EXPECT_EQ(entry.text(), "Hi there");
}

}  // namespace
}  // namespace pb::runtime
