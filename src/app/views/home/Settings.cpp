// The settings panel: rows, their layout for the orientation it was built in, switches that
// apply at once, and the two gated actions.
#include "app/views/home/Settings.h"

#include <algorithm>

#include "app/Main.h"
#include "app/SO.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnOptions.h"
#include "app/ui/Txt.h"
#include "app/utils/App.h"
#include "app/utils/Audio.h"
#include "app/utils/RateApp.h"
#include "app/utils/ShareIt.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/PanelBack.h"
#include "app/views/home/ParentalGate.h"
#include "app/views/home/Picture.h"
#include "app/views/home/RecordBookPanel.h"
#include "app/views/home/SettingsOption.h"
#include "app/views/home/Stars.h"
#include "engine/text/TextField.h"

namespace pb {

namespace {

// Stage units between the back button's touch area and the first row.
constexpr double kBackGap = 8;
// Between the action rows and the recording row below them.
constexpr double kRecordRowGap = 20;

// Looked up anew on each press rather than stored. Null when there is no content or the active
// view is not a ViewHome, so callers check it first.
ViewHome* activeHome(Main& m) {
  return m.content ? dynamic_cast<ViewHome*>(m.content->activeView()) : nullptr;
}

}  // namespace

Settings::Settings(Main& main) : m(main) {
  setName("settings");
  qBg = std::make_shared<engine::Quad>(static_cast<float>(m.sWidth()), static_cast<float>(m.sHeight()), 0);
  qBg->setAlpha(0.85f);
  addChild(qBg);

  // Touches pass their event by address because btnHandler also serves keys, which come with a
  // null event and a row number.
  auto handler = [this](const BtnEvent& e) { btnHandler(&e); };
  btnBack = home::panelBackButton(m, 0, handler);
  addChild(btnBack);

  so1 = std::make_shared<SettingsOption>(m, "isLector", m.tpText("setLector"));
  // The row flips and stores the flag itself; the callback then applies it to the music. The other
  // three switches have no callback.
  so2 =
      std::make_shared<SettingsOption>(m, "isMusic", m.tpText("setMusic"), "", std::vector<nlohmann::json>{},
                                       std::vector<std::string>{}, [this](SettingsOption&) { checkMusic(); });
  so3 = std::make_shared<SettingsOption>(m, "isSound", m.tpText("setSounds"));
  so4 = std::make_shared<SettingsOption>(m, "isSub", m.tpText("setSubs"));
  for (auto& row : {so1, so2, so3, so4}) addChild(row);

  auto actionOptions = std::make_shared<BtnOptions>(0, static_cast<int>(kRowWidth),
                                                    static_cast<int>(kActionHeight), 0, 0, 0.5, 1);
  actionOptions->setTSize(48);
  actionOptions->setTWidth(static_cast<int>(kRowWidth));
  actionOptions->setTWordWrap(false);
  actionOptions->setTTop(80);
  // The last string of each list is the name btnHandler compares with the event's targetName, so
  // the two must change together.
  so5 = std::make_shared<Btn>(&m, std::vector<std::string>{"iconShare", m.tpText("shareApp"), "", "so5"},
                              handler, actionOptions);
  so6 = std::make_shared<Btn>(&m, std::vector<std::string>{"empty80", m.tpText("rateApp"), "", "so6"},
                              handler, actionOptions);
  so7 = std::make_shared<Btn>(&m, std::vector<std::string>{"", m.tpText("recordBook"), "", "so7"}, handler,
                              actionOptions);
  for (auto& row : {so5, so6, so7}) {
    // layoutRows returns top-left corners, so the buttons' pivots go there too.
    row->alignPivot(0, 0);
    addChild(row);
  }
  stars = std::make_shared<Stars>(m);
  addChild(stars);
  recordPanel = std::make_shared<RecordBookPanel>(m);
  iSoOver = home::picture(m, "lngNameOver");
  iSoOver->setVisible(false);
  addChild(iSoOver);

  // Needs the rows, the back button and the stars to exist, as it measures or moves all of them.
  layout();
  // Added after the rows and the focus frame so that the recording screens lie over them.
  addChild(recordPanel);
  setVisible(false);
}

Settings::~Settings() = default;

// With 1600 units in landscape the scale is (1600 - 120) / 1650, about 0.9; from 1770 units on it
// stays 1.
double Settings::rowScale(bool landscape, double stageWidth) {
  if (!landscape) return 1;
  return std::min(1.0, (stageWidth - 3 * kMinGap) / (2 * kRowWidth));
}

// `overlap` and `ownHeights` come already multiplied by the scale, while the row width and action
// height are scaled in here. In portrait, with firstY 300, overlap 30, scale 1 and heights of 200,
// the rows start at 300, 470, 640, 810, 980 and 1230; a 1000 wide stage puts them at x 87.5.
std::array<Settings::Place, 6> Settings::layoutRows(bool landscape, double stageWidth, double firstY,
                                                    double overlap, const std::array<double, 5>& ownHeights,
                                                    double scale) {
  std::array<Place, 6> p{};
  if (!landscape) {
    double x = (stageWidth - kRowWidth * scale) / 2;
    p[0] = {x, firstY};
    for (int i = 1; i <= 4; ++i)
      p[i] = {x, p[i - 1].y + ownHeights[static_cast<std::size_t>(i - 1)] - overlap};
    p[5] = {x, p[4].y + (kActionHeight + 80) * scale - overlap};
    return p;
  }
  double rowWidth = kRowWidth * scale;
  // The same gap stands left, between and right of the columns: 1800 units at scale 1 give 50, so
  // the columns start at 50 and 925. Both rows of a pair share one y to stay level.
  double gap = (stageWidth - 2 * rowWidth) / 3;
  double left = gap, right = gap + rowWidth + gap;
  p[0] = {left, firstY};
  p[1] = {right, firstY};
  p[2] = {left, p[0].y + ownHeights[0]};
  p[3] = {right, p[2].y};
  p[4] = {left, p[2].y + ownHeights[2] + 20 * scale};
  p[5] = {right, p[4].y};
  return p;
}

// The order matters: the six rows get their final scale and position first, then the recording row
// and the stars, which read the rate row's place.
void Settings::layout() {
  bool landscape = m.orientation() == 1;
  double scale = rowScale(landscape, m.sWidth());
  // Below the back button's widened touch area, where short stages would put the first row.
  double firstY = std::max(btnBack->y() + m.valueScreen(120, 200, true, 1.33, 1.6),
                           static_cast<double>(btnBack->getBounds(this).bottom()) + kBackGap);
  double overlap = m.valueScreen(30, 0, true, 1.33, 1.6);
  std::array<engine::DisplayObject*, 6> rows{so1.get(), so2.get(), so3.get(),
                                             so4.get(), so5.get(), so6.get()};
  // Sets the rows' scale but only returns their positions, so it can run again with a smaller
  // scale before anything is moved. The last call must use the scale the rows are to keep.
  auto placeAt = [&](double k) {
    for (auto* row : rows) row->setScale(static_cast<float>(k));
    std::array<double, 5> heights{so1->ownHeight() * k, so2->ownHeight() * k, so3->ownHeight() * k,
                                  so4->ownHeight() * k, static_cast<double>(so5->height())};
    return layoutRows(landscape, m.sWidth(), firstY, overlap * k, heights, k);
  };
  auto places = placeAt(scale);
  // Rows in a longer language (two-line Arabic labels) can run below a short portrait stage
  // (4:3): the column then shrinks until the last row ends above the bottom.
  double bottom = places[5].y + (2 * kActionHeight + kRecordRowGap) * scale, room = m.sHeight() - kMinGap;
  // Only the stretch below firstY can shrink, so the factor compares that part alone. With firstY
  // 300, bottom 1700 and room 1560 it is 1260 / 1400 = 0.9.
  if (bottom > room && bottom > firstY) {
    scale *= (room - firstY) / (bottom - firstY);
    places = placeAt(scale);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i]->setPosition(static_cast<float>(places[i].x), static_cast<float>(places[i].y));
  }
  placeRecordRow(scale, places[5].y + kActionHeight * scale);
  fitRateRow(scale);
}

void Settings::placeRecordRow(double scale, double bottom) {
  so7->setScale(static_cast<float>(scale));
  // In portrait it takes the rate row's x, so that row must be placed before.
  double x = m.orientation() == 1 ? (m.sWidth() - kRowWidth * scale) / 2 : so6->x();
  so7->setPosition(static_cast<float>(x), static_cast<float>(bottom + kRecordRowGap * scale));
}

// Without a caption, a touch area or any ink to measure, the stars keep their default centre,
// kStarsY below the row's top.
void Settings::fitRateRow(double scale) {
  stars->setScale(static_cast<float>(scale));
  double y = so6->y() + kStarsY * scale;
  const auto& label = so6->label();
  if (label && label->field() && so6->touchArea()) {
    engine::Rect ink = label->field()->inkBounds();
    if (ink.height > 0) {
      // The caption's marks (an Arabic hamza or shadda) reach above its rows' box: the stars
      // stand between the row's top and the ink itself, and where the two do not fit one above
      // the other the caption goes down as far as the row lets it.
      ink = label->field()->getTransformationMatrix(this).transformRect(ink);
      engine::Rect row = so6->touchArea()->getBounds(this);
      double half = stars->starHeight() * scale / 2, margin = kRowMargin * scale;
      // `highest` and `lowest` bound the stars' centre, from the row's top edge and from the
      // caption's ink. At scale 1, with the row at 1000, stars 60 high and ink from 1070, they are
      // 1036 and 1032: the caption has to go down 4.
      double highest = row.y + margin + half;
      double lowest = ink.y - kStarsGap * scale - half;
      if (lowest < highest) {
        double shift = std::clamp(highest - lowest, 0.0, row.bottom() - margin - ink.bottom());
        // The shift is measured in the panel's units but the label moves in the row's own, hence
        // the division: 9 units at scale 0.9 are 10 for the label.
        label->setY(static_cast<float>(label->y() + shift / scale));
        lowest += shift;
      }
      // `highest` wins when the two bounds still conflict, so the stars keep their margin to the
      // row's top.
      y = std::max(highest, std::min(y, lowest));
    }
  }
  stars->setPosition(static_cast<float>(so6->x() + kRowWidth * scale / 2), static_cast<float>(y));
}

// Texts are fetched on every opening, so one that changed since the panel was built shows up to
// date.
void Settings::show() {
  setVisible(true);
  so1->setLabel1(m.tpText("setLector"));
  so2->setLabel1(m.tpText("setMusic"));
  so3->setLabel1(m.tpText("setSounds"));
  so4->setLabel1(m.tpText("setSubs"));
  so5->setText(m.tpText("shareApp"));
  so6->setText(m.tpText("rateApp"));
  so7->setText(m.tpText("recordBook"));
  // Has to follow so6's new text, whose ink decides where the stars go. The stars' own scale still
  // holds the one layout() chose.
  fitRateRow(stars->scaleX());
  stars->animStart();
}

void Settings::hide() {
  stars->animStop();
  // Hiding the recording screens also brings back music, so it is done only while they are open.
  if (recordPanel->visible()) recordPanel->hide();
  setVisible(false);
  setOver(0);
}

void Settings::setOver(int nr) {
  // Any number outside 1 to 7 hides the frame, not just 0.
  if (nr < 1 || nr > 7) {
    iSoOver->setVisible(false);
    return;
  }
  engine::DisplayObject* row = nullptr;
  double w = kRowWidth, h = kActionHeight;
  if (nr <= 4) {
    SettingsOption* option =
        std::array{so1.get(), so2.get(), so3.get(), so4.get()}[static_cast<std::size_t>(nr - 1)];
    row = option;
    w = option->bgWidth();
    h = option->bgHeight();
  } else {
    Btn* action = nr == 5 ? so5.get() : nr == 6 ? so6.get() : so7.get();
    row = action;
    w = action->qWidth();
    h = action->qHeight();
  }
  iSoOver->setPosition(row->x(), row->y());
  // The frame is a child of the panel, not of the row, so the row's scale is applied by hand: 825
  // at scale 0.9 gives 742.5.
  iSoOver->setWidth(static_cast<float>(w * row->scaleX()));
  iSoOver->setHeight(static_cast<float>(h * row->scaleY()));
  iSoOver->setVisible(true);
  // Already a child since the constructor; adding it again brings it in front of the rows.
  addChild(iSoOver);
}

void Settings::btnHandler(const BtnEvent* e, int nr) {
  if (e && e->type != Btn::TOUCH_UP) return;
  ViewHome* home = activeHome(m);
  const std::string name = e ? e->targetName : "";
  if (e && name == "btnBack") {
    if (home) home->keyBackHandler(true);
  } else if (name == "so5" || nr == 5) {
    // The action is handed to the gate to run later, and nothing happens without a home view or
    // gate. The callback holds `this`, so the panel must outlive it.
    if (home && home->pg) home->pg->show([this] { share(); });
  } else if (name == "so6" || nr == 6) {
    if (home && home->pg) home->pg->show([this] { rate(); });
  } else if (name == "so7" || nr == 7) {
    if (home && home->pg) home->pg->show([this] { recordBook(); });
  } else if (nr >= 1 && nr <= 4) {
    // Only keys come this way, since a switch row handles touches through its own button.
    std::array{so1.get(), so2.get(), so3.get(), so4.get()}[static_cast<std::size_t>(nr - 1)]->eventBtn();
    if (nr == 2) checkMusic();
  }
}

// Reads the stored flag, so it must run after the row has written it. A flag not stored yet counts
// as on.
void Settings::checkMusic() {
  if (!m.audio) return;
  bool on = m.so->readBool("isMusic", true);
  m.audio->music(on, on ? "realmoffantasy" : "");
}

// Without a share service the tap does nothing; rate() treats its own service the same way.
void Settings::share() {
  if (m.share) m.share->shareApp();
}

void Settings::recordBook() {
  recordPanel->show();
  // Brought to the front again, as setOver() may have put the focus frame over it.
  addChild(recordPanel);
}

void Settings::rate() {
  if (m.rate) m.rate->gotoShop();
}

}  // namespace pb
