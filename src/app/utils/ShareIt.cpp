// Sharing through the runtime's share component.
#include "app/utils/ShareIt.h"

#include "app/CONST.h"
#include "app/MK.h"
#include "app/Main.h"
#include "app/ui/Message.h"
#include "runtime/host/Services.h"
#include "runtime/platform/Share.h"

namespace pb {

// Builds a recommendation text and hands it, or a caller's own text, to the platform's share
// component. shareApp and send both return without effect when that component is absent or
// unavailable.
ShareIt::ShareIt(Main* main) : m(main) {}

std::string ShareIt::shareText() const {
  std::string text = m->appName();
  if (std::string link = CONST::getLink(m->config(), "and"); !link.empty())
    text += "\n\nGoogle Play: " + link;
  if (std::string link = CONST::getLink(m->config(), "ios"); !link.empty())
    text += "\n\nApple Store: " + link;
  return text;
}

void ShareIt::shareApp() {
  auto* share = m->rt().share;
  if (!share || !share->available()) return;
  // The toast needs a successful share, a component that copies to the clipboard and an existing
  // message object, tested in that order.
  if (share->share(shareText()) && share->copiesToClipboard() && m->msg) {
    m->msg->toast(m->tpText("shareCopied"), "bottom");
  }
}

void ShareIt::send(const std::string& text, const std::string& url) {
  auto* share = m->rt().share;
  if (!share || !share->available()) return;
  share->share(url.empty() ? text : text + "\n" + url);
}

}  // namespace pb
