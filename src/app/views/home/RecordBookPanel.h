// The parent's recording screens, behind the parental gate from the settings: the seven books
// with each one's recording in the current language (none, partial, complete) and record,
// listen and delete; and a book's lines one at a time with its picture and subtitle, a
// record control (start, stop), a level meter, listen back, record again and the next or
// previous line. Both are rebuilt whole on every change, as they hold a few dozen objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace pb::engine {
class GlowFilter;
class Image;
class Texture;
}  // namespace pb::engine

namespace pb::runtime {
class ImageRequest;
}

namespace pb {

class Main;
class Btn;
class Txt;
struct BtnEvent;

class RecordBookPanel : public engine::DisplayObjectContainer {
 public:
  explicit RecordBookPanel(Main& main);
  ~RecordBookPanel() override;

  // Opens the list of books.
  void show();
  // Closes the screens; the music a take silenced comes back.
  void hide();
  // Opens a book's lines (from the list's record button, or the harness).
  void openBook(const std::string& book);
  bool showingLine() const { return showingLine_; }
  void btnHandler(const BtnEvent& e);
  // What a button of the panel does, by its name (the harness taps them by name too).
  void act(const std::string& name);
  // Keyboard and remote: the arrows move the focus over the screen's buttons, Enter presses the
  // focused one. The focus is drawn from the first key on, until a button is touched.
  void key(int code);
  // The back key: the line screen goes back to the list, the list closes. False once closed.
  bool back();
  // The name of the button the keys are on.
  const std::string& focused() const { return focus_; }

 private:
  // Closes the screens leaving the sound as it is.
  void close();
  void rebuild();
  void buildList();
  void buildLine();
  // The title centred at `y`; returns where it ends.
  float addTitle(const std::string& text, float y);
  void fitBody();
  std::shared_ptr<Btn> addButton(const std::string& name, const std::string& text, float x, float y,
                                 float width);
  void followLevel();
  // The screen's buttons row by row under the back button, first in the reading direction first.
  std::vector<std::vector<std::string>> focusRows() const;
  Btn* button(const std::string& name) const;
  void drawFocus();
  void showLevel();
  bool rightToLeft() const;
  // The line's scene as the story shows it (its background), decoded once per scene; the book's
  // cover stands in until it is there or when it cannot be read.
  void showScenePicture(const std::string& book, int scene);
  void onScenePicture(const std::string& path, std::shared_ptr<engine::Texture> texture);
  void fitPicture();
  std::string bookTitle(const std::string& book) const;

  Main& m;
  std::shared_ptr<engine::Quad> qBg;
  std::shared_ptr<engine::DisplayObjectContainer> body_;  // everything but the back button
  std::shared_ptr<engine::Quad> qMeter, qMeterBack;
  std::shared_ptr<Txt> tMessage;
  bool showingLine_ = false;
  bool wasRecording_ = false;
  std::string lastMessage_;
  std::string focus_ = "btnRecord1";
  bool keysUsed_ = false;
  std::shared_ptr<engine::GlowFilter> glow_;
  std::shared_ptr<engine::Image> iPicture_;
  float pictureHeight_ = 0;
  std::string picturePath_;  // the scene picture asked for or shown
  std::shared_ptr<engine::Texture> pictureTexture_;
  std::shared_ptr<runtime::ImageRequest> pictureRequest_;
};

}  // namespace pb
