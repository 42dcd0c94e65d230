// Building the about panel and its gated mail link.
#include "app/views/home/About.h"

#include "app/EmbeddedAssets.h"
#include "app/MK.h"
#include "app/Main.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnOptions.h"
#include "app/ui/Txt.h"
#include "app/utils/App.h"
#include "app/utils/MailLink.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/PanelBack.h"
#include "app/views/home/ParentalGate.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"
#include "runtime/host/Services.h"
#include "runtime/platform/UrlOpener.h"

namespace pb {

namespace {

// The logo of the loading screen, which the loading screen has released by now.
std::shared_ptr<engine::Texture> logoTexture(Main& m) {
  auto bytes = EmbeddedAssets::logo();
  // With no renderer, no bytes or a failed decode, the empty texture stands in, so the texts
  // placed below the logo still have a height to start from.
  if (auto* renderer = m.rt().renderer; renderer && !bytes.empty()) {
    std::string error;
    if (auto t = renderer->textures().fromEncoded({bytes.begin(), bytes.end()}, 1, &error)) return t;
    MK::traceCS(m.log(), "About", "logo unreadable:", error);
  }
  return engine::Texture::empty(360, 200);
}

// Null when there is no content or another view is active, so callers must test the result before
// using it.
ViewHome* activeHome(Main& m) {
  return m.content ? dynamic_cast<ViewHome*>(m.content->activeView()) : nullptr;
}

}  // namespace

// The column is laid out from top to bottom, each item placed from the y and height of the one
// above, so the order of these blocks matters. A pivot of 0.5, 0 makes each position mean the
// middle of the top edge.
About::About(Main& main) : m(main) {
  setName("about");
  bool portrait = m.orientation() == 0;
  qBg = std::make_shared<engine::Quad>(static_cast<float>(m.sWidth()), static_cast<float>(m.sHeight()), 0);
  qBg->setAlpha(0.85f);
  addChild(qBg);
  auto handler = [this](const BtnEvent& e) { btnHandler(&e); };

  btnBack = home::panelBackButton(m, -4, handler);
  addChild(btnBack);

  float cx = static_cast<float>(m.sWidth() / 2.0);
  iBW = std::make_shared<engine::Image>(logoTexture(m));
  iBW->setTouchable(false);
  iBW->alignPivot(0.5f, 0);
  iBW->setPosition(cx, btnBack->y() + (portrait ? 200.f : 120.f));
  addChild(iBW);

  t1 = std::make_shared<Txt>(m.rt().stage, m.appName(), 48, 0xFFFFFF, -1, -1, "", "center");
  t1->alignPivot(0.5f, 0);
  t1->setPosition(cx, iBW->y() + iBW->height() + (portrait ? 80.f : 40.f));
  t1->setTouchable(false);
  addChild(t1);

  auto mailOptions = std::make_shared<BtnOptions>(-4);
  mailOptions->setTSize(32);
  // Invisible touch area also when no address is configured (a text-less button would show it).
  mailOptions->setQAlpha(0);
  mailOptions->setQAlphaTouch(0);
  btnEmail = std::make_shared<Btn>(
      &m, std::vector<std::string>{"", m.config().emailContact(), "", "btnEmail"}, handler, mailOptions);
  btnEmail->alignPivot(0.5f, 0);
  btnEmail->setPosition(cx, t1->y() + t1->height());
  addChild(btnEmail);
  // Without an address there is nothing to write to: no button, no gap, no focus stop.
  btnEmail->setVisible(hasEmail(m.config()));
  // A hidden button must not leave a gap. With the name at y 500 and 60 high and a button 50 high,
  // the version lands at 630, or at 580 without an address.
  float belowName = hasEmail(m.config()) ? btnEmail->y() + btnEmail->height() : t1->y() + t1->height();

  t2 = std::make_shared<Txt>(m.rt().stage, "ver. " + m.appVer(), 32, 0xEEEEEE, -1, -1, "", "center");
  t2->alignPivot(0.5f, 0);
  t2->setPosition(cx, belowName + 20);
  t2->setTouchable(false);
  addChild(t2);

  t3 = std::make_shared<Txt>(m.rt().stage,
                             credits(!portrait, m.config().musicComposer(), m.config().musicWebsite()), 32,
                             0xEEEEEE, -1, -1, "", "center");
  t3->alignPivot(0.5f, 0);
  t3->setPosition(cx, t2->y() + t2->height() + 60);
  t3->setTouchable(false);
  addChild(t3);
  // The panel starts hidden, and its visible flag is also what ViewHome reads to decide whether
  // keys and the back key belong here.
  setVisible(false);
}

About::~About() = default;

std::string About::credits(bool landscape, const std::string& composer, const std::string& website) {
  const char* titles[] = {"Realm of Fantasy", "Enchanted Places", "A Meadow of Mysteries", "RPG Theme",
                          "Our Mountain"};
  std::string text;
  for (int i = 0; i < 5; ++i) {
    // In landscape the only break between titles comes before index 2, giving two titles on the
    // first line and three on the second. Portrait breaks before every title but the first.
    if (i > 0) text += landscape ? (i == 2 ? "\n" : ", ") : "\n";
    text += std::string("\u201C") + titles[i] + "\u201D";
  }
  return text + "\nby " + composer + "\n" + website;
}

bool About::hasEmail(const Config& config) {
  return !config.emailContact().empty();
}

void About::show() {
  setVisible(true);
}

void About::hide() {
  setVisible(false);
}

void About::btnHandler(const BtnEvent* e, int nr) {
  // Key presses arrive with a null event and pass this test, to be told apart by nr below.
  if (e && e->type != Btn::TOUCH_UP) return;
  ViewHome* home = activeHome(m);
  const std::string name = e ? e->targetName : "";
  if (e && name == "btnBack") {
    // Closing goes through the home screen rather than hide() alone, so that the focus code moves
    // back to the shelf too. True reports a touch, which leaves that focus undrawn.
    if (home) home->keyBackHandler(true);
  } else if ((name == "btnEmail" || (!e && nr == 1)) && hasEmail(m.config())) {
    // The mail link is handed to the gate as an action instead of being opened here. Without an
    // active home screen or a gate, nothing happens.
    if (home && home->pg) home->pg->show([this] { mailToDev(); });
  }
}

void About::mailToDev() {
  // This method is public and can be reached without btnHandler, so it tests the address itself.
  if (m.config().emailContact().empty()) {
    MK::traceCS(m.log(), this, "no contact address configured");
    return;
  }
  MailLink::open(m.log(), m.rt().urls, m.config().emailContact());
}

}  // namespace pb
