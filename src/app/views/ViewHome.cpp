// Building the home screen, showing it with its start animation, laying it out and hiding it.
#include "app/views/ViewHome.h"

#include <algorithm>

#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnOptions.h"
#include "app/ui/ScrollList.h"
#include "app/ui/Txt.h"
#include "app/utils/App.h"
#include "app/utils/Audio.h"
#include "app/views/home/About.h"
#include "app/views/home/Lamp.h"
#include "app/views/home/LanguagePicker.h"
#include "app/views/home/ParentalGate.h"
#include "app/views/home/Picture.h"
#include "app/views/home/Settings.h"
#include "app/views/home/Skylights.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"
#include "engine/filters/GlowFilter.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {

struct LampPlace {
  float x, y;
};
// Shelf units between the touch areas of the language button and the settings gear.
constexpr float kTopButtonGap = 8;
// The download code of a landscape shelf and its caption (shelf units): a small card tucked into
// the lower corner of the painting's frame, for a parent who looks for it. Over the whole
// painting and as large as a cover, it drew the eye from the books.
constexpr float kQrX = 985, kQrY = 300, kQrScale = 0.5f;
constexpr double kQrCaptionGap = 10, kQrCaptionScale = 0.3, kQrCaptionMaxHeight = 110;
constexpr double kQrCaptionSide = 0.02;
constexpr float kQrCaptionAlpha = 0.8f;

// The index is passed on to Lamp, and startAnim and settle choose by it which lamps play anim and
// which animLight, so the order of the entries matters.
constexpr LampPlace kLamps[7] = {{699, 346},  {228, 505},  {856, 1054}, {384, 2116},
                                 {177, 2817}, {817, 2709}, {756, 1884}};

}  // namespace

ViewHome::ViewHome(Main& main, const std::string& name) : View(main, name), heroes_(main, marginTop, this) {}

ViewHome::~ViewHome() {
  // The delayed calls capture this object, so none may outlive it.
  m.juggler().removeAll(this);
}

// Listed from the top of the shelf to the bottom, which is the slot order of btns_array and btn1
// to btn7. Slot 1 therefore opens book5, not book1.
const std::array<ViewHome::BookPlace, 7>& ViewHome::bookPlaces() {
  static const std::array<BookPlace, 7> v = {{{"book5", 210, 20},
                                              {"book6", 580, 488},
                                              {"book4", 125, 890},
                                              {"book2", 600, 1197},
                                              {"book1", 0, 1552},
                                              {"book3", 644, 2240},
                                              {"book7", 29, 2436}}};
  return v;
}

// In shelf units, before the scaling of the list's content; 0 while there is no shelf picture.
double ViewHome::shelfWidth() const {
  return iBg ? iBg->width() : 0;
}

double ViewHome::shelfHeight() const {
  return iBg ? iBg->height() : 0;
}

void ViewHome::init() {
  View::init();
  // Whatever slices the loading ring's closing did not run yet are built now.
  while (buildSlice()) {
  }
}

// Starts again from the first slice, which suits rebuild after tearDown; init continues from
// wherever the counter stands.
void ViewHome::build() {
  built_ = 0;
  while (buildSlice()) {
  }
}

// Returns true after building a slice and false when none is left. The order is fixed: the shelf
// comes first because the next slices add to sl->content, and addPanels comes last because it
// needs the three panels and the language picker.
bool ViewHome::buildSlice() {
  // Each slice costs at most a few milliseconds, so the closing of the loading ring can build
  // the home screen one slice a frame without dropping one.
  switch (built_++) {
    case 0:
      createShelf();
      return true;
    case 1:
      createLampsAndBooks();
      return true;
    case 2:
      createQR();
      createButtons();
      return true;
    case 3:
      settings = std::make_shared<Settings>(m);
      return true;
    case 4:
      about = std::make_shared<About>(m);
      return true;
    case 5:
      pg = std::make_shared<ParentalGate>(m);
      addPanels();
      return true;
    default:
      // The switch has already counted past the end; setting it back keeps further calls here,
      // however many there are.
      built_ = 6;
      return false;
  }
}

void ViewHome::createShelf() {
  builtWidth_ = m.sWidth();
  builtHeight_ = m.sHeight();
  builtLng_ = m.lng();
  _slWidth = m.sWidth();
  _slHeight = m.sHeight();
  marginTop = 0;
  glowFilter = std::make_shared<engine::GlowFilter>(0x0096FF, 2, 3, 0.5f);
  qBlack = std::make_shared<engine::Quad>(static_cast<float>(_slWidth), static_cast<float>(_slHeight), 0);
  qBlack->alignPivot();
  qBlack->setTouchable(false);
  qBlack->setAlpha(0);

  sl = std::make_shared<ScrollList>(&m);
  addChild(sl);
  auto& shelf = *sl->content;
  if (m.coveredInsetTop() > 0) {
    iBgTop = home::picture(m, "bgHomeTop");
    shelf.addChild(iBgTop);
    marginTop = iBgTop->height();
  }
  iBg = home::picture(m, "bgHome");
  iBg->setY(static_cast<float>(marginTop));
  shelf.addChild(iBg);
}

void ViewHome::createQR() {
  // The code invites to get the books onto a phone: on a phone or tablet they are already there.
  if (m.orientation() != 1 || m.touchScreen()) return;
  auto& shelf = *sl->content;
  iQR = home::picture(m, "qr", 0.5f, 0);
  iQR->setScale(kQrScale);
  // The caption's box is what lies beside and below the code on this stage, so a long
  // translation shrinks instead of running off the screen's right edge or bottom.
  double shelfScale = double(m.sWidth()) / m.sHeight();
  double top = shelfY(kQrY) + iQR->height() + kQrCaptionGap;
  // The shelf spans the stage's width: the caption keeps a fraction of it free at the side.
  double side = std::max(kQrCaptionGap, kQrCaptionSide * shelfWidth());
  double width = 2 * (shelfWidth() - kQrX - side) / kQrCaptionScale;
  double height =
      std::min(kQrCaptionMaxHeight, (m.sHeight() / shelfScale - top - kQrCaptionGap) / kQrCaptionScale);
  tQR = std::make_shared<Txt>(m.rt().stage, m.tpText("qrDownload"), 48, 0xF8F3E8, static_cast<int>(width),
                              static_cast<int>(std::max(48.0, height)), "", "center");
  tQR->alignPivot(0.5f, 0);
  tQR->setScale(static_cast<float>(kQrCaptionScale));
  tQR->setAlpha(kQrCaptionAlpha);
  tQR->setTouchable(false);
  shelf.addChild(iQR);
  shelf.addChild(tQR);
}

bool ViewHome::panelOpen() const {
  return (settings && settings->visible()) || (about && about->visible()) || (pg && pg->visible());
}

void ViewHome::coverCodeUnderPanels() {
  if (!iQR || !tQR) return;
  const bool shown = !panelOpen();
  iQR->setVisible(shown);
  tQR->setVisible(shown);
}

void ViewHome::addPanels() {
  // Added in this order, so the gate lies above the other two panels.
  for (auto& panel : std::initializer_list<std::shared_ptr<engine::DisplayObject>>{settings, about, pg}) {
    panel->setVisible(false);
    addChild(panel);
  }
  setOverBtnNr(1);
  lngs->showCurrentFlag();
}

// False before the screen is initialised, since there is nothing to rebuild yet.
bool ViewHome::builtForOther() const {
  return isInit() && (builtWidth_ != m.sWidth() || builtHeight_ != m.sHeight() || builtLng_ != m.lng());
}

std::optional<double> ViewHome::introElapsed() const {
  auto tween = introScroll_.lock();
  // A drag, the wheel or a focus move takes the scroll over and ends the intro.
  if (!tween || !tween->juggler() || tween->isComplete()) return std::nullopt;
  return std::max(0.0, tween->currentTime());
}

ViewHome::OpenState ViewHome::openState() const {
  OpenState s;
  s.lngs = isLngsOpen();
  s.settings = settings && settings->visible();
  s.about = about && about->visible();
  s.gate = pg && pg->visible();
  if (s.gate) s.gateAction = pg->returnFunction();
  s.focus = _overBtnNr;
  s.focusDrawn = focusDrawn_;
  if (sl && sl->isInit()) {
    double range = sl->upperBound() - sl->lowerBound();
    if (range > 0) s.scrollFraction = std::clamp((sl->upperBound() - sl->content->y()) / range, 0.0, 1.0);
  }
  s.introElapsed = introElapsed();
  return s;
}

void ViewHome::tearDown() {
  // The picker lives on the shelf and keeps a reference to it: it goes first.
  lngs.reset();
  if (skylights) skylights->stopAnim();
  for (auto& lamp : lamps) {
    if (lamp) lamp->animStop();
  }
  if (settings) settings->hide();
  removeChildren(0, -1, true);
  sl.reset();
  iBgTop.reset(), iBg.reset(), iQR.reset(), tQR.reset();
  btns_array.clear();
  btn1 = btn2 = btn3 = btn4 = btn5 = btn6 = btn7 = nullptr;
  heroes_.reset();
  for (auto& lamp : lamps) lamp.reset();
  skylights.reset();
  btnSettings = btnLng = btnInfo = nullptr;
  settings.reset(), about.reset(), pg.reset(), qBlack.reset();
}

void ViewHome::rebuild() {
  if (!isInit()) return;
  OpenState s = openState();
  tearDown();
  build();
  if (visible()) {
    restoreState(s);
    startDecorations();
    return;
  }
  // Hidden under a story: the focus code is kept now, for the keys of the return; the shelf is
  // measured and put back when the list is set up at the next show.
  restoreFocus(s);
  for (auto& b : btns_array) b->setAlpha(0);
  keptScrollFraction_ = s.scrollFraction;
}

// The screen as it stood before the rebuild, without playing the start animation again: the
// shelf measured and scrolled to where it was (or along the intro scroll still running), the
// open layer opened again and the focus code drawn as it was drawn.
void ViewHome::restoreState(const OpenState& s) {
  align();
  initList();
  if (s.settings) settings->show();
  if (s.about) about->show();
  if (s.gate) pg->show(s.gateAction);
  if (s.lngs) showLngs();
  restoreFocus(s);
  // Focus drawing scrolls the shelf to a focused book; the kept position is the one to keep.
  m.juggler().removeTweens(std::weak_ptr<void>(std::shared_ptr<engine::DisplayObject>(sl->content)));
  restoreScroll(s);
}

void ViewHome::restoreFocus(const OpenState& s) {
  _overBtnNr = s.focus;
  setOver(!s.focusDrawn);
}

void ViewHome::restoreScroll(const OpenState& s) {
  if (s.introElapsed) {
    startIntroScroll(*s.introElapsed);
    if (introLightsBooks_) lightBooksBottomUp(*s.introElapsed);
    return;
  }
  double range = sl->upperBound() - sl->lowerBound();
  if (range > 0) sl->content->setY(static_cast<float>(sl->upperBound() - s.scrollFraction * range));
}

void ViewHome::startDecorations() {
  skylights->startAnim();
  for (int i : {1, 2, 3}) lamps[static_cast<std::size_t>(i)]->anim();
  for (int i : {0, 1, 3, 4, 5, 6}) lamps[static_cast<std::size_t>(i)]->animLight();
}

void ViewHome::startIntroScroll(double elapsed) {
  sl->content->setY(static_cast<float>(_slHeight - shelfHeight() * sl->content->scaleY()));
  auto tween = sl->scrollToY(0, kIntroScrollTime);
  introScroll_ = tween;
  // Along the same curve as a start at this size, as far into it as the scroll had come.
  if (tween && elapsed > 0) tween->advanceTime(elapsed);
}

void ViewHome::createLampsAndBooks() {
  auto& shelf = *sl->content;
  auto handler = [this](const BtnEvent& e) { btnHandler(e); };
  auto bookOptions = std::make_shared<BtnOptions>(0, -1, -1, -1, -1, 0, 0);
  bookOptions->setIgnoreMoveDistance(false);
  for (const auto& place : bookPlaces()) {
    auto b = std::make_shared<Btn>(&m, std::vector<std::string>{place.view, "", "", place.view}, handler,
                                   bookOptions);
    b->setPosition(place.x, shelfY(place.y));
    // The buttons start invisible; firstStart lights them in turn and hide returns them to 0.
    b->setAlpha(0);
    shelf.addChild(b);
    btns_array.push_back(b);
  }
  btn1 = btns_array[0], btn2 = btns_array[1], btn3 = btns_array[2], btn4 = btns_array[3];
  btn5 = btns_array[4], btn6 = btns_array[5], btn7 = btns_array[6];

  // The children go in from back to front: books, heroes, lamps, then the drifting lights.
  createHeroes();
  for (int i = 0; i < 7; ++i) {
    auto lamp = std::make_shared<Lamp>(m, i);
    lamp->alignPivot(0.5f, 0);
    lamp->setPosition(kLamps[i].x, shelfY(kLamps[i].y));
    shelf.addChild(lamp);
    lamps[static_cast<std::size_t>(i)] = lamp;
  }
  // The lights drift over the shelf picture, which a landscape stage scales to its width.
  skylights = std::make_shared<Skylights>(m, shelfWidth() > 0 ? shelfWidth() : m.sWidth());
  skylights->setPosition(0, shelf.height() - 20);
  shelf.addChild(skylights);
}

void ViewHome::createHeroes() {
  heroes_.create(*sl->content);
}

void ViewHome::createButtons() {
  auto& shelf = *sl->content;
  auto handler = [this](const BtnEvent& e) { btnHandler(e); };
  auto options = std::make_shared<BtnOptions>(-4, -1, -1, -1, -1, -1, -1, 60);
  float w = static_cast<float>(shelfWidth());
  auto make = [&](const char* icon, const char* name, float pivotY, float x, float y) {
    auto b = std::make_shared<Btn>(&m, std::vector<std::string>{icon, "", "", name}, handler, options);
    // The right edge is the anchor, so x is where the button ends; pivotY 0 hangs it from y and 1
    // stands it on y.
    b->alignPivot(1, pivotY);
    b->setScale(0.5f);
    b->setPosition(x, y);
    b->setAlpha(0.5f);
    return b;
  };
  btnSettings = make("btnSettings", "btnSettings", 0, w, static_cast<float>(marginTop / 2));
  shelf.addChild(btnSettings);
  btnLng = make("btnInfo", "btnLng", 0, w - 128, static_cast<float>(marginTop / 2));
  shelf.addChild(btnLng);
  // The two touch areas side by side, not one over the other's edge.
  float gearLeft = btnSettings->getBounds(&shelf).left();
  float lngRight = btnLng->getBounds(&shelf).right();
  // With the gear's left edge at 960 and the language button's right edge at 975, the button moves
  // left by 975 - 960 + 8 = 23 and ends at 952, leaving the gap of 8.
  if (lngRight > gearLeft - kTopButtonGap) btnLng->setX(btnLng->x() - (lngRight - gearLeft + kTopButtonGap));
  // Taken after the shift above, so the picker gets the button's final centre. The pivot is the
  // top right corner, hence half the width to the left and half the height down.
  float iconX = btnLng->x() - btnLng->width() / 2;
  float iconY = btnLng->y() + btnLng->height() / 2;
  lngs = std::make_unique<LanguagePicker>(m, shelf, iconX, iconY, handler);
  btnInfo = make("btnInfo", "btnInfo", 1, w, static_cast<float>(shelfHeight() + marginTop));
  shelf.addChild(btnInfo);
}

void ViewHome::show(const std::string& value) {
  // Shown again after a turn or a language change made while a story played: built afresh.
  if (builtForOther()) rebuild();
  View::show(value);
  _firstTime = m.so->readBool("firstTime");
  _skipAnim = value == "dontalign";
  _touchDown = false;
  _lastFocus1 = _lastFocus2 = 0;
  setAlpha(0);
  m.juggler().delayedCall([this] { startAnim(); }, 0.5, {this, "startAnim"});
  // Every frame: the panels open from touches, keys and the harness alike.
  m.juggler().repeatCall([this] { coverCodeUnderPanels(); }, 0, 0, {this, "coverCode"});
}

void ViewHome::startAnim() {
  auto& j = m.juggler();
  setAlpha(1);
  skylights->startAnim();
  bool portrait = m.orientation() == 0;
  auto setUpList = [this] { initList(); };
  if (!_skipAnim) {
    keptScrollFraction_.reset();
    introLightsBooks_ = false;
    setUpList();
    startIntroScroll(0);
    j.delayedCall([this] { playWelcome(); }, 4, {this, "playWelcome"});
    if (_firstTime) firstStart();
    if (portrait) {
      j.delayedCall([this] { focusBook(1); }, 9, {this, "focusBook"});
      j.delayedCall([this] { focusBook(2); }, 10, {this, "focusBook"});
    }
  } else if (!sl->isInit() && keptScrollFraction_) {
    // Rebuilt under a story: back where the shelf stood, as on any return from a story.
    align();
    setUpList();
    OpenState kept;
    kept.scrollFraction = *keptScrollFraction_;
    keptScrollFraction_.reset();
    restoreScroll(kept);
  } else if (!sl->isInit()) {
    align();
    setUpList();
    if (portrait) {
      j.delayedCall([this] { focusBook(1); }, 1, {this, "focusBook"});
      j.delayedCall([this] { focusBook(2); }, 2, {this, "focusBook"});
    }
  }
  heroes_.startTurn();
  j.delayedCall(
      [this] {
        if (m.audio) m.audio->music(true, "realmoffantasy");
      },
      0.5, {this, "music"});
  for (int i : {1, 2, 3}) lamps[static_cast<std::size_t>(i)]->anim();
  for (int i : {0, 1, 3, 4, 5, 6}) lamps[static_cast<std::size_t>(i)]->animLight();

  addChild(qBlack);
  qBlack->setPosition(static_cast<float>(m.centerH()), static_cast<float>(m.centerV()));
  qBlack->setAlpha(1);
  std::shared_ptr<engine::DisplayObject> fade = qBlack;
  j.removeTweens(std::weak_ptr<void>(fade));
  j.tween(fade, 1, {{engine::props::alpha(fade), 0}});
}

void ViewHome::initList() {
  // The lights of the lowest lamps, the particle layer and a hero waiting below its shelf reach
  // past the bottom of the shelf picture; the scroll range is the picture's, so they step out
  // while the list measures its content.
  auto& shelf = *sl->content;
  std::vector<const engine::DisplayObject*> overhang = heroes_.pictures();
  overhang.insert(overhang.begin(), skylights.get());
  for (auto& lamp : lamps) overhang.push_back(lamp.get());
  std::vector<std::pair<int, std::shared_ptr<engine::DisplayObject>>> aside;
  for (int i = shelf.numChildren() - 1; i >= 0; --i) {
    auto child = shelf.getChildAt(i);
    if (std::find(overhang.begin(), overhang.end(), child.get()) == overhang.end()) continue;
    aside.emplace_back(i, child);
    shelf.removeChildAt(i);
  }
  sl->init(
      0, 0, static_cast<unsigned>(_slWidth), static_cast<unsigned>(_slHeight), 0, 0,
      [this] { return allowScroll(); }, false);
  for (auto it = aside.rbegin(); it != aside.rend(); ++it) shelf.addChildAt(it->second, it->first);
}

void ViewHome::firstStart() {
  auto& j = m.juggler();
  j.delayedCall(
      [this] {
        _firstTime = false;
        m.so->write("firstTime", false);
      },
      4, {this, "firstTime"});
  introLightsBooks_ = true;
  lightBooksBottomUp(0);
}

void ViewHome::lightBooksBottomUp(double elapsed) {
  auto& j = m.juggler();
  // Lit from the bottom of the shelf to the top, following the intro scroll.
  for (int slot = 7; slot >= 1; --slot) {
    std::shared_ptr<engine::DisplayObject> b = btns_array[static_cast<std::size_t>(slot - 1)];
    double start = kIntroScrollTime - slot;
    auto in = j.tween(b, 1, {{engine::props::alpha(b), 1}}, engine::Ease::EaseOut);
    in->setDelay(start);
    auto out = j.tween(b, 1, {{engine::props::alpha(b), 0}}, engine::Ease::EaseIn);
    out->setDelay(start + 1);
    // The fade-in first: the fade-out starts from the alpha it left.
    if (elapsed > 0) in->advanceTime(elapsed), out->advanceTime(elapsed);
  }
}

void ViewHome::playWelcome() {
  if (m.so->readBool("isLector", true) && m.audio) m.audio->file1("welcome" + std::to_string(m.lng()));
}

bool ViewHome::allowScroll() const {
  if (!visible() || isLngsOpen()) return false;
  if ((settings && settings->visible()) || (about && about->visible())) return false;
  if (qBlack && qBlack->alpha() > 0.1f) return false;
  return !_firstTime;
}

void ViewHome::align() {
  View::align();
  if (!isInit() || !visible()) return;
  if (builtForOther()) {
    rebuild();
    // rebuild has already aligned the new screen through settle, so the old values must not be
    // used further.
    return;
  }
  // A landscape stage enlarges the shelf by width over height, 1.78 at 1920 by 1080; createQR
  // counts on the same factor.
  if (m.sWidth() > m.sHeight()) sl->content->setScale(static_cast<float>(double(m.sWidth()) / m.sHeight()));
  if (iQR) {
    iQR->setPosition(kQrX, shelfY(kQrY));
    tQR->setPosition(kQrX, iQR->y() + iQR->height() + static_cast<float>(kQrCaptionGap));
  }
}

void ViewHome::hide() {
  View::hide();
  auto& j = m.juggler();
  // A key can open a story before the start animation began; it must not start over the story.
  j.removeDelayedCalls({this, "startAnim"});
  j.removeDelayedCalls({this, "coverCode"});
  if (skylights) skylights->stopAnim();
  j.removeDelayedCalls({this, "focusBook"});
  for (auto& b : btns_array) {
    j.removeTweens(std::weak_ptr<void>(std::shared_ptr<engine::DisplayObject>(b)));
    b->setAlpha(0);
  }
  heroes_.stopTurn();
  if (sl) j.removeTweens(std::weak_ptr<void>(std::shared_ptr<engine::DisplayObject>(sl->content)));
  j.removeDelayedCalls({this, "music"});
  j.removeDelayedCalls({this, "playWelcome"});
  if (m.audio) {
    m.audio->music(false);
    m.audio->stopFile1();
  }
  for (auto& lamp : lamps) {
    if (lamp) lamp->animStop();
  }
}

// Also false while there is no picker, before it is built or after tearDown.
bool ViewHome::isLngsOpen() const {
  return lngs && lngs->isOpen();
}

void ViewHome::showLngs() {
  lngs->showLngs(*btnLng);
}

void ViewHome::setOverLng() {
  lngs->setOverLng();
}

void ViewHome::hideLngs(bool playWelcomeFile) {
  lngs->hideLngs(*btnLng);
  if (playWelcomeFile && m.so->readBool("isLector", true)) {
    // A welcome still waiting from startAnim would otherwise play a second time after the one
    // started here.
    m.juggler().removeDelayedCalls({this, "playWelcome"});
    playWelcome();
  }
}

}  // namespace pb
