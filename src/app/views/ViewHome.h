// The home screen: one tall illustrated shelf the child scrolls, seven places on it that open
// the stories, animated heroes, lamps and rising lights, the language picker, the settings and
// about panels and the parental gate above them, and the keyboard and remote-control focus for
// all of it.
//
// The work is split over ViewHome.cpp (building, showing, the start animation, layout and
// hiding), ViewHomeShelf.cpp (flashes, touches and the statistics switch) and ViewHomeFocus.cpp
// (focus drawing, keys and the back key); the heroes' scenes are `ShelfHeroes`.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/View.h"
#include "app/views/home/ShelfHeroes.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace pb::engine {
class GlowFilter;
class Tween;
}  // namespace pb::engine

namespace pb {

class Btn;
class Txt;
class ScrollList;
class Lamp;
class Skylights;
class Settings;
class About;
class ParentalGate;
class LanguagePicker;
struct BtnEvent;

class ViewHome : public View {
 public:
  explicit ViewHome(Main& main, const std::string& name = "home");
  ~ViewHome() override;

  void init() override;
  bool buildSlice() override;
  void align() override;
  void show(const std::string& value = "") override;
  void hide() override;
  void keyHandler(int kC) override;
  bool keyBackHandler() override { return keyBackHandler(false); }
  // Closes the topmost open layer (true), or answers false when nothing was open.
  bool keyBackHandler(bool byTouch);

  // The focus code; writing redraws the focus.
  int overBtnNr() const { return _overBtnNr; }
  void setOverBtnNr(int value);
  // Draws the focus for the current code, or with `onlyHide` only clears every mark.
  void setOver(bool onlyHide = false);
  // Whether the shelf may be dragged and a tapped book may open.
  bool allowScroll() const;

  void showLngs();
  void hideLngs(bool playWelcomeFile = false);
  void setOverLng();
  bool isLngsOpen() const;

  void btnHandler(const BtnEvent& e);
  // Stores the language, closes the picker and lays the screen out again in that language.
  void chooseLanguage(int lng);
  // Builds the whole screen again for the current stage size and language, as a fresh start
  // would, and reopens what was open (panel, picker, gate) with the focus and the shelf's scroll
  // position kept. Turns, resizes and a change of language all come through here.
  void rebuild();
  // Whether the screen was built for another stage size or language than the current one.
  bool builtForOther() const;
  // Length of the intro scroll of a start, from the shelf's far end to its top (seconds).
  static constexpr double kIntroScrollTime = 8;

  std::shared_ptr<ScrollList> sl;
  double _slWidth = 0, _slHeight = 0;
  double marginTop = 0;
  std::shared_ptr<engine::Image> iBgTop, iBg;
  std::shared_ptr<Btn> btn1, btn2, btn3, btn4, btn5, btn6, btn7;
  std::vector<std::shared_ptr<Btn>> btns_array;
  std::array<std::shared_ptr<Lamp>, 7> lamps;
  std::shared_ptr<Skylights> skylights;
  std::shared_ptr<engine::Image> iQR;
  std::shared_ptr<Txt> tQR;
  std::shared_ptr<Btn> btnSettings, btnLng, btnInfo;
  std::unique_ptr<LanguagePicker> lngs;
  std::shared_ptr<Settings> settings;
  std::shared_ptr<About> about;
  std::shared_ptr<ParentalGate> pg;
  std::shared_ptr<engine::Quad> qBlack;
  std::shared_ptr<engine::GlowFilter> glowFilter;

  bool firstTime() const { return _firstTime; }
  bool skipAnim() const { return _skipAnim; }
  int animHero() const { return heroes_.animHero(); }
  // The heroes' pictures and scenes.
  ShelfHeroes& heroes() { return heroes_; }
  bool touchDown() const { return _touchDown; }
  int lastFocus(int chain) const { return chain == 1 ? _lastFocus1 : _lastFocus2; }

  // Shelf places of the seven book buttons (top-left corners) and the story each opens.
  struct BookPlace {
    const char* view;
    float x, y;
  };
  static const std::array<BookPlace, 7>& bookPlaces();

 private:
  struct OpenState {
    bool lngs = false, settings = false, about = false, gate = false;
    std::function<void()> gateAction;
    int focus = 1;
    bool focusDrawn = true;
    double scrollFraction = 0;
    std::optional<double> introElapsed;
  };
  void build();
  // Seconds the intro scroll of a start has run, or nothing once it ended or was interrupted.
  std::optional<double> introElapsed() const;
  OpenState openState() const;
  void tearDown();
  void restoreState(const OpenState& s);
  void restoreFocus(const OpenState& s);
  void restoreScroll(const OpenState& s);
  void startDecorations();
  // Scrolls from the shelf's far end to its top as a start does, `elapsed` seconds into it.
  void startIntroScroll(double elapsed);
  // Stores the focus code without drawing it, so a rebuild leaves it unmarked as well.
  void storeFocusSilently(int value);
  int built_ = 0;  // slices of the build done so far
  void createShelf();
  void createQR();
  // The download code is the brightest thing on the shelf: through a panel's veil it reads as
  // lying on the panel, so the code and its caption step out while one is open.
  void coverCodeUnderPanels();
  bool panelOpen() const;
  void addPanels();
  void createLampsAndBooks();
  void createHeroes();
  void createButtons();
  void startAnim();
  void initList();
  void firstStart();
  // The first start's book highlights that follow the intro scroll, `elapsed` seconds into it.
  void lightBooksBottomUp(double elapsed);
  void playWelcome();
  void focusBook(int focusNr);
  void turnOffStat();
  void cancelStat();
  void scheduleStat();
  void scrollToSlot(int slot);
  bool keyGate(int kC);
  bool keySettings(int kC);
  bool keyAbout(int kC);
  bool keyLngs(int kC);
  void keyShelf(int kC);
  float shelfY(float y) const { return static_cast<float>(y + marginTop); }
  double shelfWidth() const;
  double shelfHeight() const;

  int _overBtnNr = 1;
  bool _firstTime = false;
  bool _skipAnim = false;
  ShelfHeroes heroes_;
  bool _touchDown = false;
  int _lastFocus1 = 0, _lastFocus2 = 0;
  unsigned builtWidth_ = 0, builtHeight_ = 0, builtLng_ = 0;
  bool focusDrawn_ = false;  // whether the marks on screen are the drawing of the focus code
  std::weak_ptr<engine::Tween> introScroll_;
  bool introLightsBooks_ = false;  // the intro running is a first start's, with its highlights
  // The shelf position of a screen rebuilt while hidden, for the list set up at the next show.
  std::optional<double> keptScrollFraction_;
};

}  // namespace pb
