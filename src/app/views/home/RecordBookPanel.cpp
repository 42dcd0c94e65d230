// Both recording screens, laid out down the stage's middle so they read the same in a phone
// held either way and in a desktop window; in Arabic the rows run from the right.
#include "app/views/home/RecordBookPanel.h"

#include <algorithm>

#include "app/Main.h"
#include "app/Translations.h"
#include "app/books/BookRecorder.h"
#include "app/books/ScriptEntry.h"
#include "app/books/StoryScripts.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnEvent.h"
#include "app/ui/BtnOptions.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "app/views/home/HomeKeys.h"
#include "app/views/home/PanelBack.h"
#include "app/views/home/Picture.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/filters/GlowFilter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureStore.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Services.h"
#include "runtime/image/ImageLoader.h"

namespace pb {

namespace {

constexpr int kBooks = 7;
// Used both between the rows of the book list and between the buttons within a row.
constexpr float kRowGap = 16;
constexpr int kButtonColor = 0x2E5E8C;
constexpr int kMeterColor = 0x7CD67C;
constexpr double kBottomMargin = 30;

// Gives the translation key for a book's state; the caller passes it through tpText().
const char* stateKey(BookRecorder::BookState state) {
  switch (state) {
    case BookRecorder::BookState::None:
      return "recordStateNone";
    case BookRecorder::BookState::Partial:
      return "recordStatePartial";
    case BookRecorder::BookState::Complete:
      return "recordStateComplete";
  }
  return "recordStateNone";
}

}  // namespace

RecordBookPanel::RecordBookPanel(Main& main)
    : m(main), glow_(std::make_shared<engine::GlowFilter>(0xFFFFFF, 3, 4, 0.5f)) {
  setName("recordBook");
  setVisible(false);
}

// Both scheduled calls capture this panel, so they must be gone before it is destroyed.
RecordBookPanel::~RecordBookPanel() {
  m.freeJuggler().removeDelayedCalls({this, "level"});
  m.freeJuggler().removeDelayedCalls({this, "act"});
}

bool RecordBookPanel::rightToLeft() const {
  return m.lng() == Translations::kArabic;
}

// Opens on the book list. The recorder is closed first, so no line from an earlier visit stays
// open behind the list.
void RecordBookPanel::show() {
  showingLine_ = false;
  focus_ = "btnRecord1";
  m.recorder().close();
  setVisible(true);
  rebuild();
  // Polls the recorder thirty times a second; close() removes the call by the same key.
  m.freeJuggler().repeatCall([this] { followLevel(); }, 1.0 / 30, 0, {this, "level"});
}

// Leaves the panel for the shelf, so the music comes back. act() calls close() alone when a story
// is about to start.
void RecordBookPanel::hide() {
  close();
  m.recorder().bringMusicBack();
}

void RecordBookPanel::close() {
  m.freeJuggler().removeDelayedCalls({this, "level"});
  m.recorder().close();
  removeChildren(0, -1, true);
  setVisible(false);
}

void RecordBookPanel::openBook(const std::string& book) {
  // Must come before open(): show() closes the recorder and would undo an opening made earlier.
  if (!visible()) show();
  // If the book cannot be opened, the list stays as it is.
  if (!m.recorder().open(book)) return;
  showingLine_ = true;
  focus_ = "btnRecordLine";
  rebuild();
}

// The title is the script's line number 0 in the current language. Its line breaks become spaces,
// since callers add their own break after the title. Without such a line the book's id, such as
// "book3", is returned.
std::string RecordBookPanel::bookTitle(const std::string& book) const {
  for (const std::string& entry : StoryScripts::script(m.log(), book, m.lng())) {
    ScriptEntry e = ScriptEntry::parse(entry);
    if (e.kind != ScriptEntry::Kind::Line || e.number != 0) continue;
    std::replace(e.text.begin(), e.text.end(), '\n', ' ');
    return e.text;
  }
  return book;
}

// Throws the whole screen away and builds the one showingLine_ asks for. Fitting comes after
// building because it measures the finished body, and the focus comes last because it looks the
// new buttons up by name.
void RecordBookPanel::rebuild() {
  removeChildren(0, -1, true);
  // The list builds no meter or message, so pointers from the line screen are dropped; showLevel()
  // takes a null meter as nothing to draw.
  qMeter.reset(), qMeterBack.reset(), tMessage.reset();
  qBg = std::make_shared<engine::Quad>(static_cast<float>(m.sWidth()), static_cast<float>(m.sHeight()), 0);
  addChild(qBg);
  // The background and the back button belong to the panel itself, outside body_, so fitBody()
  // does not shrink them.
  addChild(home::panelBackButton(m, 0, [this](const BtnEvent& e) { btnHandler(e); }));
  body_ = std::make_shared<engine::DisplayObjectContainer>();
  addChild(body_);
  if (showingLine_) {
    buildLine();
  } else {
    buildList();
  }
  fitBody();
  // Remembers what this screen was built from; followLevel() compares against it and rebuilds only
  // on a difference.
  lastMessage_ = m.recorder().message();
  wasRecording_ = m.recorder().recording();
  drawFocus();
}

// A screen taller than the stage (a phone on its side, long Arabic lines) shrinks about its top
// middle until it fits.
void RecordBookPanel::fitBody() {
  const engine::Rect bounds = body_->getBounds(this);
  const double top = m.coveredInsetTop() + 40, room = m.sHeight() - kBottomMargin - top;
  // The second test covers a body with nothing below the top line, where the division below would
  // have no positive height to work with.
  if (bounds.bottom() - top <= room || bounds.bottom() <= top) return;
  // With top 40, room 930 and a bottom at 1280, the scale is 930 / 1240 = 0.75.
  const double scale = room / (bounds.bottom() - top);
  body_->setScale(static_cast<float>(scale));
  // Moves the body by what scaling took away, so the top middle stays put: at scale 0.75 a top of
  // 40 shrinks to 30, and the offset of 10 brings it back to 40.
  body_->setPosition(static_cast<float>(m.sWidth() / 2.0 * (1 - scale)),
                     static_cast<float>(top * (1 - scale)));
}

float RecordBookPanel::addTitle(const std::string& text, float y) {
  auto title = std::make_shared<Txt>(m.rt().stage, text, 56, 0xFFFFFF, static_cast<int>(m.sWidth() * 0.8), -1,
                                     "", "center");
  title->alignPivot(0.5f, 0);
  title->setPosition(static_cast<float>(m.sWidth() / 2.0), y);
  title->setTouchable(false);
  body_->addChild(title);
  // Returns the lower edge of the title, from which buildLine() places what follows; the title's
  // height depends on how the text wraps.
  return y + static_cast<float>(title->height());
}

// `name` is what btnHandler() reports and what button() searches for, so it has to match the names
// in focusRows() and act().
std::shared_ptr<Btn> RecordBookPanel::addButton(const std::string& name, const std::string& text, float x,
                                                float y, float width) {
  auto options = std::make_shared<BtnOptions>(0, static_cast<int>(width), 96, kButtonColor, 0x4A86C0, 1, 1);
  options->setTSize(36);
  // Leaves 8 units free on either side of the caption.
  options->setTWidth(static_cast<int>(width) - 16);
  options->setTWordWrap(false);
  auto button = std::make_shared<Btn>(
      &m, std::vector<std::string>{"", text, "", name}, [this](const BtnEvent& e) { btnHandler(e); },
      options);
  button->alignPivot(0, 0);
  button->setPosition(x, y);
  body_->addChild(button);
  return button;
}

void RecordBookPanel::buildList() {
  const float width = static_cast<float>(std::min(1500.0, m.sWidth() * 0.92));
  const float left = static_cast<float>((m.sWidth() - width) / 2.0);
  const float top = static_cast<float>(m.coveredInsetTop() + 40);
  addTitle(m.tpText("recordBook"), top);
  const float rows = static_cast<float>(m.sHeight()) - top - 140;
  // On a stage 1080 high without an inset, rows is 900 and a row gets about 128; on a tall stage
  // the height stops at 200.
  const float rowHeight = std::min(200.f, rows / kBooks);
  const float buttonWidth = std::min(230.f, width * 0.18f);
  const bool rtl = rightToLeft();
  for (int b = 1; b <= kBooks; ++b) {
    const std::string book = "book" + std::to_string(b);
    const float y = top + 120 + (b - 1) * rowHeight;
    const std::string caption = bookTitle(book) + "\n" + m.tpText(stateKey(m.recorder().state(book)));
    // The text takes what three buttons and their gaps leave: with a width of 1500 and buttons of
    // 230, that is 1500 - 738 = 762.
    const float textWidth = width - 3 * (buttonWidth + kRowGap);
    auto label =
        std::make_shared<Txt>(m.rt().stage, caption, 34, 0xFFFFFF, static_cast<int>(textWidth),
                              static_cast<int>(rowHeight - kRowGap), "", rtl ? "right" : "left", "center");
    label->setName("recordState" + std::to_string(b));
    label->setTouchable(false);
    // In Arabic the buttons stand on the left, so the text starts to the right of them.
    label->setPosition(rtl ? left + 3 * (buttonWidth + kRowGap) : left, y);
    body_->addChild(label);
    const char* actions[] = {"Record", "Listen", "Delete"};
    const char* texts[] = {"recordRecord", "recordListen", "recordDelete"};
    for (int a = 0; a < 3; ++a) {
      // Mirrors the order in Arabic: Record, at index 0, takes slot 2, the rightmost of the three
      // and next to the text.
      const float slot = rtl ? static_cast<float>(2 - a) : static_cast<float>(a);
      const float x = rtl ? left + slot * (buttonWidth + kRowGap)
                          : left + textWidth + kRowGap + slot * (buttonWidth + kRowGap);
      // The name carries the book's number, as in "btnRecord3"; act() turns it back into "book3".
      // The y value centres a button 96 high in the row: 44 below the row's top at full height.
      addButton(std::string("btn") + actions[a] + std::to_string(b), m.tpText(texts[a]), x,
                y + (rowHeight - kRowGap - 96) / 2, buttonWidth);
    }
  }
}

void RecordBookPanel::buildLine() {
  BookRecorder& recorder = m.recorder();
  const BookRecorder::Line* line = recorder.currentLine();
  // Without a current line the body stays empty, leaving the background and the back button.
  if (!line) return;
  const bool landscape = m.orientation() == 1;
  const float cx = static_cast<float>(m.sWidth() / 2.0);
  const float top = static_cast<float>(m.coveredInsetTop() + 40);
  const float belowTitle =
      addTitle(bookTitle(recorder.book()) + "\n" + std::to_string(recorder.current() + 1) + " / " +
                   std::to_string(recorder.lines().size()),
               top);
  // The room for the picture is fixed by the stage, and the text below is placed from it. A
  // picture that loads late therefore does not move the rest of the screen.
  const float pictureHeight = static_cast<float>(m.sHeight()) * (landscape ? 0.3f : 0.22f);
  // The atlas picture of the book stands in until the scene's own picture has loaded.
  iPicture_ = home::picture(m, recorder.book(), 0.5f, 0);
  iPicture_->setName("recordPicture");
  iPicture_->setPosition(cx, belowTitle + 24);
  pictureHeight_ = pictureHeight;
  body_->addChild(iPicture_);
  // Needs iPicture_ in place, as a texture already loaded is set on it at once.
  showScenePicture(recorder.book(), line->scene);
  // Sizes whichever picture is there now; onScenePicture() fits again when the scene's picture
  // arrives later.
  fitPicture();
  auto subtitle = std::make_shared<Txt>(m.rt().stage, line->text, 44, 0xFFFFFF,
                                        static_cast<int>(m.sWidth() * 0.86), -1, "", "center");
  subtitle->setName("recordSubtitle");
  subtitle->alignPivot(0.5f, 0);
  subtitle->setTouchable(false);
  subtitle->setPosition(cx, belowTitle + 54 + pictureHeight);
  body_->addChild(subtitle);

  float y = subtitle->y() + static_cast<float>(subtitle->height()) + 40;
  const float meterWidth = static_cast<float>(std::min(900.0, m.sWidth() * 0.8));
  qMeterBack = std::make_shared<engine::Quad>(meterWidth, 28, 0x333333);
  qMeterBack->setPosition(cx - meterWidth / 2, y);
  qMeterBack->setTouchable(false);
  body_->addChild(qMeterBack);
  qMeter = std::make_shared<engine::Quad>(meterWidth, 28, kMeterColor);
  qMeter->setName("recordMeter");
  qMeter->setPosition(cx - meterWidth / 2, y);
  qMeter->setTouchable(false);
  body_->addChild(qMeter);
  // Gives the new meter its width and visibility at once instead of waiting for the next poll.
  showLevel();

  y += 70;
  const bool recording = recorder.recording();
  // A running take comes first, so the button offers to stop even when the line already has a
  // recording.
  const char* recordText = recording ? "recordStop" : recorder.lineRecorded() ? "recordAgain" : "recordStart";
  // Two buttons and the gap must fit side by side: on a stage 1000 wide each gets 440, together
  // 920 with the gap.
  const float wide = std::min(520.f, static_cast<float>(m.sWidth()) * 0.44f);
  const float gap = 40;
  const bool rtl = rightToLeft();
  // The record control comes first in the reading direction: on the right in Arabic, as
  // "previous" does below.
  const float first = rtl ? cx + gap / 2 : cx - wide - gap / 2,
              second = rtl ? cx - wide - gap / 2 : cx + gap / 2;
  addButton("btnRecordLine", m.tpText(recordText), first, y, wide);
  auto listen = addButton("btnListenLine", m.tpText("recordListen"), second, y, wide);
  // Dimmed while a take is running or while the line has no recording.
  listen->setAlpha(recorder.lineRecorded() && !recording ? 1.f : 0.4f);
  y += 96 + gap;
  addButton("btnPreviousLine", m.tpText("recordPrevious"), first, y, wide);
  addButton("btnNextLine", m.tpText("recordNext"), second, y, wide);
  y += 96 + gap;

  // The recorder's message is a translation key; an empty one is not looked up and gives an empty
  // text.
  const std::string message = recorder.message().empty() ? std::string() : m.tpText(recorder.message());
  tMessage = std::make_shared<Txt>(m.rt().stage, message, 36, 0xFFE08A, static_cast<int>(m.sWidth() * 0.86),
                                   -1, "", "center");
  tMessage->setName("recordMessage");
  tMessage->alignPivot(0.5f, 0);
  tMessage->setTouchable(false);
  tMessage->setPosition(cx, y);
  body_->addChild(tMessage);
  (void)landscape;
}

void RecordBookPanel::showScenePicture(const std::string& book, int scene) {
  // Scenes count from 0 but their files from 1: scene 0 shows "1_bg.webp".
  const std::string path = m.rt().contentDir + book + "/" + std::to_string(scene + 1) + "_bg.webp";
  if (path == picturePath_) {
    if (pictureTexture_) iPicture_->setTexture(pictureTexture_);
    iPicture_->readjustSize();
    return;
  }
  // Set before the request, so that onScenePicture() can tell a result for this scene from one for
  // a scene already left.
  picturePath_ = path;
  pictureTexture_.reset();
  pictureRequest_.reset();
  if (!m.rt().images || !m.rt().renderer) return;
  pictureRequest_ = m.rt().images->load(
      path,
      [this, path](engine::Bitmap&& bitmap) {
        if (bitmap.isEmpty()) return;
        onScenePicture(path, m.rt().renderer->textures().fromBitmap(std::move(bitmap)));
      },
      [this, path](int, const std::string& message) {
        m.log().trace("RecordBookPanel: " + path + ": " + message);
      });
}

void RecordBookPanel::onScenePicture(const std::string& path, std::shared_ptr<engine::Texture> texture) {
  // Drops a picture that arrives after the user has moved on to another scene.
  if (path != picturePath_ || !texture) return;
  pictureRequest_.reset();
  // Kept even if no picture is on display now: the next build with the same path takes it from
  // here.
  pictureTexture_ = std::move(texture);
  if (!iPicture_ || !iPicture_->parent()) return;
  iPicture_->setTexture(pictureTexture_);
  iPicture_->readjustSize();
  fitPicture();
}

// The picture at its height, centred, narrower than the stage, whatever the texture's size.
void RecordBookPanel::fitPicture() {
  // Back to full size first, since the scale below is worked out from the texture's own measures
  // and not from an earlier fit.
  iPicture_->setScale(1);
  iPicture_->alignPivot(0.5f, 0);
  const float w = iPicture_->width(), h = iPicture_->height();
  if (w <= 0 || h <= 0) return;
  // The smaller factor wins. For a 1600 by 900 texture, a height of 300 and a stage 1000 wide,
  // height gives 0.33 and width 0.56, so 0.33 is used and the picture keeps its proportions.
  iPicture_->setScale(std::min(pictureHeight_ / h, static_cast<float>(m.sWidth()) * 0.9f / w));
}

void RecordBookPanel::showLevel() {
  BookRecorder& recorder = m.recorder();
  if (!qMeter || !qMeterBack) return;
  const float full = static_cast<float>(qMeterBack->width());
  // A level of 0.5 fills half of the back bar; at silence the bar keeps a width of 1.
  qMeter->setWidth(std::max(1.f, full * static_cast<float>(recorder.level())));
  qMeter->setVisible(recorder.recording());
}

void RecordBookPanel::followLevel() {
  if (!visible()) return;
  BookRecorder& recorder = m.recorder();
  // The meter follows on each poll without a rebuild; the full rebuild is kept for a changed
  // message or recording state.
  showLevel();
  // The take ended by itself (the minute, a lost device) or a line was kept: the screen says so.
  if (recorder.message() != lastMessage_ || recorder.recording() != wasRecording_) rebuild();
}

void RecordBookPanel::btnHandler(const BtnEvent& e) {
  if (e.type != Btn::TOUCH_UP) return;
  // A touch hides the keyboard glow, but the focus moves to the touched button so that the next
  // arrow key starts from there.
  keysUsed_ = false;
  focus_ = e.targetName;
  // Every action rebuilds the screen, the button that reports included: after its report.
  m.freeJuggler().delayedCall([this, name = e.targetName] { act(name); }, 0, {this, "act"});
}

// Carries out a button by its name, for touches and for Enter alike. Going back, opening a book
// and listening to a book return early; the other actions end in the rebuild at the bottom.
void RecordBookPanel::act(const std::string& name) {
  BookRecorder& recorder = m.recorder();
  // Puts the number after the prefix behind "book": "btnDelete4" gives "book4".
  auto bookOf = [&](const std::string& prefix) { return "book" + name.substr(prefix.size()); };
  if (name == "btnBack") {
    if (showingLine_) {
      // Returns the focus to the row of the book being left. The book is read before close(),
      // while the recorder still has it open.
      focus_ = "btnRecord" + recorder.book().substr(std::string("book").size());
      recorder.close();
      showingLine_ = false;
      rebuild();
    } else {
      hide();
    }
    return;
  }
  // "btnRecordLine" shares this prefix but belongs to the line screen, so it is excluded; the same
  // holds for "btnListenLine" below.
  if (name.rfind("btnRecord", 0) == 0 && name != "btnRecordLine") {
    openBook(bookOf("btnRecord"));
    return;
  }
  if (name.rfind("btnListen", 0) == 0 && name != "btnListenLine") {
    // Listening to a book is reading it: the story plays with its recorded lines.
    const std::string book = bookOf("btnListen");
    // The story brings its own music; the shelf's would only start to be cut off.
    close();
    if (m.content) m.content->changeView(book);
    return;
  }
  if (name.rfind("btnDelete", 0) == 0) {
    recorder.deleteBook(bookOf("btnDelete"));
  } else if (name == "btnRecordLine") {
    // The cast turns the result of start() into void, as both branches of the conditional must
    // have the same type.
    recorder.recording() ? recorder.stop() : static_cast<void>(recorder.start());
  } else if (name == "btnListenLine") {
    recorder.listen();
  } else if (name == "btnPreviousLine") {
    recorder.previous();
  } else if (name == "btnNextLine") {
    recorder.next();
  }
  // Redraws the captions, states and message, which may have changed with the action.
  rebuild();
}

// The arrow-key map of the current screen, with the back button as row 0. The rows below it must
// be equally long, since key() takes the column count from row 1, and their names must match the
// buttons built.
std::vector<std::vector<std::string>> RecordBookPanel::focusRows() const {
  std::vector<std::vector<std::string>> rows{{"btnBack"}};
  if (showingLine_) {
    rows.push_back({"btnRecordLine", "btnListenLine"});
    rows.push_back({"btnPreviousLine", "btnNextLine"});
    return rows;
  }
  for (int b = 1; b <= kBooks; ++b) {
    const std::string n = std::to_string(b);
    rows.push_back({"btnRecord" + n, "btnListen" + n, "btnDelete" + n});
  }
  return rows;
}

Btn* RecordBookPanel::button(const std::string& name) const {
  // The back button is a child of the panel and the others are children of body_, so both are
  // searched. Before the first rebuild body_ is null and is skipped.
  for (const auto* layer : {static_cast<const engine::DisplayObjectContainer*>(this),
                            static_cast<const engine::DisplayObjectContainer*>(body_.get())}) {
    if (!layer) continue;
    for (const auto& child : layer->children())
      if (child->name() == name)
        if (auto* b = dynamic_cast<Btn*>(child.get())) return b;
  }
  return nullptr;
}

void RecordBookPanel::drawFocus() {
  // Clears the glow everywhere first, so at most one button carries it.
  for (const auto& row : focusRows())
    for (const auto& name : row)
      if (Btn* b = button(name)) b->setFilter(nullptr);
  // A focus left from the other screen (or a touched button that is not in the rows) starts
  // over on the screen's first button.
  if (!button(focus_)) focus_ = focusRows()[1][0];
  // The glow appears only once a key has been used; with touch alone the focus is tracked without
  // being shown.
  if (Btn* b = button(focus_); b && keysUsed_) b->setFilter(glow_);
}

void RecordBookPanel::key(int code) {
  if (!visible()) return;
  keysUsed_ = true;
  if (code == HomeKeys::kEnter) {
    // Runs at once rather than delayed as in btnHandler(), because no button is in the middle of
    // reporting an event.
    act(focus_);
    return;
  }
  const auto rows = focusRows();
  // Stays at row 0, the back button, if the focus is not found in the rows.
  HomeKeys::Cell at;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == focus_) at = {static_cast<int>(r), static_cast<int>(c)};
  const int columns = static_cast<int>(rows[1].size());
  // On the list, down from "btnListen2" goes from row 2, column 1 to row 3, column 1, which is
  // "btnListen3". Where the key leads nowhere, the focus stays.
  if (auto next = HomeKeys::rows(at, code, static_cast<int>(rows.size()) - 1, columns, rightToLeft()))
    focus_ = rows[static_cast<std::size_t>(next->row)][static_cast<std::size_t>(next->column)];
  drawFocus();
}

// True means the panel used the step and is still open, as when a line goes back to the list.
// False means it was not open or has just closed from the list.
bool RecordBookPanel::back() {
  if (!visible()) return false;
  act("btnBack");
  return visible();
}

}  // namespace pb
