// The story view: has a book's pictures loaded in two phases while the story already plays
// (`BookPictures`), walks the book's subtitle script line by line at the pace of the narration,
// stages every scene on the fixed 2376 x 1080 book canvas through four staging operations,
// lights the spoken word (`BookReadAlong`) and pauses on a touch or a key (`PauseOverlay`). Each
// of the seven books derives from it and supplies only data and staging.
//
// The work is split over ViewBook.cpp (layout, showing, pause and keys), ViewBookSequencer.cpp
// (the script), ViewBookStaging.cpp (images, curtain, clearing) and ViewBookTexts.cpp (the two
// labels and the black layer).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/books/BookCanvasFit.h"
#include "app/books/BookContentWait.h"
#include "app/books/BookPictures.h"
#include "app/books/BookReadAlong.h"
#include "app/books/PauseOverlay.h"
#include "app/books/SubtitlePlacement.h"
#include "app/views/View.h"
#include "engine/anim/Animatable.h"

namespace pb::engine {
class Image;
class Quad;
}  // namespace pb::engine

namespace pb {

class Txt;
class Btn;
class ProgressBar;
struct BtnEvent;

class ViewBook : public View {
 public:
  // `name` is the view name "book1" … "book7".
  ViewBook(Main& main, const std::string& name);
  ~ViewBook() override;

  static constexpr double bookRatio = 2.2;
  // Seconds a line waits when its narration cannot be played, so the story never stalls.
  static constexpr double narrationFallback = 2.0;

  void init() override;
  void align() override;
  void show(const std::string& value = "") override;
  void keyHandler(int code) override;

  // Rebuilds the script for the current language; books append their lines after the base.
  virtual void prepareSub();
  // Stages the title (0), a scene (its first line) or nothing; the base sets `_currentScene`.
  virtual void playScene(int lineNumber);
  // Starts the script from its first entry.
  void start();
  // Fades both labels out and handles the next entry once they are gone.
  void nextSub();

  void pauseBook(const BtnEvent* e = nullptr);
  void resumeBook(const BtnEvent* e = nullptr);
  void backToHome(const BtnEvent* e = nullptr);
  // What leaving by Home does before the view changes: resumes a paused engine and clears the
  // story (delayed steps, sounds, pictures). Every way out of a story goes through it.
  void leaveStory();

  // The pictures of the current opening.
  BookPictures& pictures() { return pictures_; }
  const BookPictures& pictures() const { return pictures_; }
  // Lets go of the pictures of the scenes played so far, but for the kept ones.
  void unloadTx() { pictures_.unloadTx(_currentScene); }

  // Where the canvas lies on the stage as it is now.
  BookCanvasFit canvasFit() const;
  // A value mapped from the aspect ratio of the band of the canvas that is seen onto
  // [minValue, maxValue], clamped: what a staging or a text that grows with the band uses.
  double valueCanvas(double minValue, double maxValue, bool rounded = true, double lowRatio = 1.32,
                     double highRatio = 2.2) const;

  // Book canvas getters (whole canvas units).
  int centerX() const;
  int centerY() const;
  int endX() const;
  int endY() const;

  // Half the picture count, rounded half up: gates the lines, the pause and the timed loading.
  unsigned halfMark() const { return pictures_.halfMark(); }
  unsigned imgIndex() const { return pictures_.imgIndex(); }
  unsigned currentScene() const { return _currentScene; }
  unsigned subIndex() const { return _subIndex; }
  int overBtnNr() const { return overlay_.overBtnNr(); }
  bool isOverlayShown() const { return overlay_.isShown(); }
  // The Home and Resume buttons and their focus.
  PauseOverlay& overlay() { return overlay_; }
  // The first line number of a scene of the script (0 is the title's scene); -1 when none.
  int firstLineOfScene(unsigned scene) const;
  // Stages scene k (the k-th entry of `scenes`, counted from 1) when `lineNumber` is the first
  // line of the current scene k; any other line stages nothing.
  template <class Book, std::size_t N>
  void stageSceneAt(int lineNumber, Book& book, void (Book::*const (&scenes)[N])()) {
    unsigned scene = currentScene();
    if (lineNumber < 1 || lineNumber != firstLineOfScene(scene) || scene < 1 || scene > N) return;
    std::invoke(scenes[scene - 1], book);
  }
  // The book number taken from the digits of the view name.
  int bookNumber() const;

  // --- Data of the book --------------------------------------------------------------------
  std::vector<std::string> img_array;      // picture list, "content/{book}/{picture}.jpg|png"
  std::vector<std::string> keep_array;     // texture names kept across scene changes
  std::vector<std::string> sub_array;      // the script
  std::map<int, std::string> align_array;  // line number to alignment code
  int titleColor = 0xFFFFFF;
  std::string musicTrack;  // the music of the book, its own name unless a book says otherwise

  // --- Display ------------------------------------------------------------------------------
  std::shared_ptr<engine::DisplayObjectContainer> bg, bg2, bg3;
  std::shared_ptr<Txt> tTitle, tSub;
  std::shared_ptr<Btn> btnBlack;
  // Image slots: the picture last put into each.
  std::shared_ptr<engine::Image> iBg, iBg2, iBg3;
  std::shared_ptr<engine::Image> h1, h2, h3, h4, o1, o2, o3, o4, e1, e2, e3, e4, r1, r2, r3, r4;

  // Effect registries: tags of delayed calls (scheduled with `key(tag)`) that the clearing step
  // cancels, `ftr_array` 0.9 s into its fade and `ftri_array` at once.
  std::vector<std::string> ftr_array;
  std::vector<std::string> ftri_array;

 protected:
  void showSub();

  // Staging operations. `parent` is the view itself or one of the background layers.
  std::shared_ptr<engine::Image> add(engine::DisplayObjectContainer& parent, const std::string& textureName,
                                     const std::string& pivot = "lt", double scale = 1, int x = 0, int y = 0,
                                     double alpha = 1);
  // A new face or pose of a figure, staged over it in the same place, fades in after `delay`
  // seconds; the old one goes once covered (over `outTime`: what of it sticks out fades), so the
  // figure never shows through itself.
  void fadeInOver(const std::shared_ptr<engine::Image>& under, const std::shared_ptr<engine::Image>& over,
                  double delay, double time = 0.6, double outTime = 0.1);
  void addBg(const std::string& textureName, const std::string& pivot, double startScale, double dstScale,
             double timeScale, double timeAlpha = 1, int coverY = 0);
  void addBg2(const std::string& textureName, const std::string& pivot, double startScale, double dstScale,
              double delayTime, double timeScale, double timeAlpha = 1);
  void addBg3(const std::string& textureName, const std::string& pivot, double startScale, double dstScale,
              double delayTime, double timeScale, double timeAlpha = 1);
  void clearScene(bool backToHome = false);

  // Title staging shared by every book: the analytics report and the enlarged cover.
  void stageTitle(const std::string& item, double coverScale, int coverLift);
  // A sound cue `delay` seconds from now on file channel 2 or 3; cancelled when the book is left.
  // `tag` keys the delayed start, so a book may register it in a registry.
  void cue(int channel, const std::string& file, double volume, double delay, const std::string& tag = "cue");
  // Appends the stored script of the current language, then "end" and ".".
  void appendScript();
  // Key of a delayed call of this view, for the registries and for cancelling.
  engine::CallKey key(const std::string& tag) const { return {this, tag}; }
  // The view itself as a tween target and parent.
  std::shared_ptr<ViewBook> self();

 private:
  // Everything that belongs to one opening is stamped with it, so late callbacks of an earlier
  // opening recognise themselves and do nothing.
  unsigned opening_ = 0;
  // An image staged without its picture, and the pivot code to apply once the picture came.
  struct LatePicture {
    std::weak_ptr<engine::Image> image;
    std::string pivot;
  };
  std::vector<LatePicture> late_;
  bool narrationDone_ = true;
  BookPictures pictures_;

  BookReadAlong readAlong_;
  PauseOverlay overlay_;
  // A touch on the black layer pauses the story; once paused, it may pick a word to hear.
  void onBlackTouch(const BtnEvent& e);

  void addTexts();
  void removeTexts();
  void makePauseButtons();
  // Moves the pause focus; a turned canvas shows no frame.
  void setOverBtn(int nr);
  void setTitleText(const std::string& text);
  void placeSub(const std::string& code, const std::string& text);
  // A subtitle label as the story shows it, and the box, alignment and rows of one line set on
  // it; returns where the label goes.
  std::shared_ptr<Txt> makeSubLabel() const;
  SubtitlePlacement fitSub(Txt& label, const std::string& code, const std::string& text);
  // Hands the next spoken line, set up as it will be shown, to a worker that lays it out and
  // rasterises it with its glow while the current line plays.
  void prepareNextLine();
  std::shared_ptr<Txt> subNext_;  // never shown: the next line is set up on it
  // Refits the title and the subtitle to the stage as it is now.
  void fitTexts();
  std::string subCode_;  // alignment code of the subtitle shown

  void showTitle(const std::string& text);
  void showEnd();
  void showLine(int n, const std::string& text);
  // The line's sound under content/sounds/, without its extension.
  std::string narrationFile(int n) const;
  void playNarration(int n);
  void watchNarration(unsigned opening);

  // Loads the pictures and starts the script once the book's content package is there, with
  // its progress on a bar meanwhile.
  void openWhenContentReady();
  BookContentWait contentWait_;
  std::shared_ptr<ProgressBar> contentBar_;
  // After leaving: decoded sounds let go, the allocator asked to give the memory back.
  void releaseMemory();

  void removeSlotImages();
  std::shared_ptr<engine::Image> makeImage(const std::string& textureName, bool fromAtlas);
  // Gives images staged before their picture had loaded their picture once it is there (the
  // story may outrun the timed loading of the last scenes); re-checks every 0.25 s until none
  // waits, and is cancelled by the clearing step.
  void attachLate();
  void setPivot(engine::DisplayObject& object, const std::string& code, bool allowPixels);
  void placeLayer(engine::DisplayObjectContainer& layer, const std::string& pivot, double startScale,
                  int topY);
  // Puts the black layer on top; a negative `alpha` keeps its opacity.
  void raiseBlack(double alpha = -1);
  std::vector<std::shared_ptr<engine::Image>*> slots();

  unsigned _currentScene = 0;
  unsigned _subIndex = 0;
  bool layoutReady_ = false;
  std::shared_ptr<engine::Quad> canvasClip_;  // the canvas's edges, where bands lie beside it
};

}  // namespace pb
