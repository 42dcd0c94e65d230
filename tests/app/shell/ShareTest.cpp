// "Share with Friends" in the whole application: a phone hands the recommendation to its
// share sheet, which shows itself; a desktop window has none, so the text goes to the
// clipboard and a toast says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "app/support/AppRun.h"
#include "app/ui/Message.h"
#include "app/ui/Txt.h"
#include "app/utils/ShareIt.h"

namespace pb {
namespace {

class Share : public test::AppRun {
 protected:
  std::vector<nlohmann::json> shared() const { return capture.ofKind("share"); }
};

TEST_F(Share, ADesktopCopiesTheRecommendationAndSaysSoAPhoneShowsItsSheet) {
  struct Case {
    const char* os;
    bool toClipboard;
  };
  for (const Case& c : {Case{"and", false}, Case{"ios", false}, Case{"wia", true}}) {
    SCOPED_TRACE(c.os);
    app.reset();
    host.reset();
    capture.clear();
    options.os = c.os;
    start();
    until(12);
    Main& m = *app->main();
    ASSERT_FALSE(m.msg->visible());
    m.share->shareApp();
    auto entries = shared();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["text"], m.share->shareText());
    EXPECT_EQ(entries[0].value("clipboard", false), c.toClipboard);
    EXPECT_EQ(m.msg->visible(), c.toClipboard);
    if (c.toClipboard) {
      EXPECT_EQ(m.msg->type(), "toast");
      EXPECT_EQ(m.msg->tMessage2->text(), m.tpText("shareCopied"));
    }
  }
}

}  // namespace
}  // namespace pb
