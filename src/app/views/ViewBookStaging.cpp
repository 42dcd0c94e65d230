// The story view's staging: images on the view or a background layer, the three background
// layers with their zoom, the black curtain, and the clearing step between scenes and on leaving.
#include <algorithm>
#include <charconv>

#include "app/MK.h"
#include "app/Main.h"
#include "app/ui/Btn.h"
#include "app/ui/Txt.h"
#include "app/utils/Audio.h"
#include "app/views/ViewBook.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "runtime/host/Services.h"

namespace pb {

namespace props = engine::props;

namespace {

// A pixel pivot "x,y"; false for the letter codes.
bool pixelPivot(const std::string& code, float& x, float& y) {
  std::size_t comma = code.find(',');
  // Letter codes hold no comma and end here. "120,45" goes on and gives x 120 and y 45.
  if (comma == std::string::npos || comma == 0) return false;
  int px = 0, py = 0;
  auto a = std::from_chars(code.data(), code.data() + comma, px);
  auto b = std::from_chars(code.data() + comma + 1, code.data() + code.size(), py);
  if (a.ec != std::errc() || b.ec != std::errc()) return false;
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  return true;
}

// The first letter picks the horizontal fraction and the second, in fractionY, the vertical one.
// "lt" gives 0 and 0, "cb" gives 0.5 and 1; a missing or other letter counts as right or bottom.
float fractionX(const std::string& code) {
  char c = code.empty() ? ' ' : code[0];
  return c == 'l' ? 0.f : c == 'c' ? 0.5f : 1.f;
}

float fractionY(const std::string& code) {
  char c = code.size() > 1 ? code[1] : ' ';
  return c == 't' ? 0.f : c == 'c' ? 0.5f : 1.f;
}

}  // namespace

// Hands out the addresses of the members, so removeSlotImages can empty them in place. An image
// kept in a member outside this list is not removed by the clearing step.
std::vector<std::shared_ptr<engine::Image>*> ViewBook::slots() {
  return {&iBg, &iBg2, &iBg3, &h1, &h2, &h3, &h4, &o1, &o2, &o3, &o4, &e1, &e2, &e3, &e4, &r1, &r2, &r3, &r4};
}

std::shared_ptr<engine::Image> ViewBook::makeImage(const std::string& textureName, bool fromAtlas) {
  std::shared_ptr<engine::Texture> texture;
  if (fromAtlas) {
    texture = m.tx(textureName);
  } else {
    texture = pictures_.find(textureName);
  }
  // A picture that is not (or no longer) loaded still gives an image, an empty one, so every
  // later step of the scene finds its slot filled.
  if (!texture) MK::traceCS(m.log(), "ViewBook", "makeImage()", textureName, "not loaded");
  auto image = std::make_shared<engine::Image>(texture);
  image->setName(textureName);
  return image;
}

void ViewBook::setPivot(engine::DisplayObject& object, const std::string& code, bool allowPixels) {
  float px = 0, py = 0;
  if (allowPixels && pixelPivot(code, px, py)) {
    object.setPivotX(px);
    object.setPivotY(py);
    return;
  }
  // Measured in the object's own space, so its scale and position do not matter. A 400 by 300
  // picture starting at 0,0 gets the pivot 200,300 from "cb".
  engine::Rect b = object.getBounds(&object);
  object.setPivotX(b.x + fractionX(code) * b.width);
  object.setPivotY(b.y + fractionY(code) * b.height);
}

void ViewBook::raiseBlack(double value) {
  if (!btnBlack) return;
  addChild(btnBlack);
  // A negative value raises the curtain and leaves its alpha alone, so a fade in progress keeps
  // its level.
  if (value >= 0) btnBlack->setAlpha(static_cast<float>(value));
}

std::shared_ptr<engine::Image> ViewBook::add(engine::DisplayObjectContainer& parent,
                                             const std::string& textureName, const std::string& pivot,
                                             double scaleValue, int x, int y, double alphaValue) {
  auto image = makeImage(textureName, false);
  parent.addChild(image);
  // The new picture was just added on top, so the curtain is lifted above it again.
  raiseBlack();
  setPivot(*image, pivot, true);
  image->setScale(static_cast<float>(scaleValue));
  image->setPosition(static_cast<float>(x), static_cast<float>(y));
  image->setAlpha(static_cast<float>(alphaValue));
  if (!image->texture()) {
    // The list holds a weak reference: a picture cleared with its scene is not kept alive by
    // waiting for its texture.
    late_.push_back({image, pivot});
    auto& j = m.juggler();
    // One timer serves the whole list, so a pending one is replaced, not doubled.
    j.removeDelayedCalls(key("attachLate"));
    j.delayedCall([this] { attachLate(); }, 0.25, key("attachLate"));
    // Registering the tag lets clearScene cancel the retry with the scene's other steps; the
    // search keeps it from being listed twice.
    if (std::find(ftri_array.begin(), ftri_array.end(), "attachLate") == ftri_array.end()) {
      ftri_array.push_back("attachLate");
    }
  }
  return image;
}

// The lower picture starts to fade once the upper one is fully in, so nothing behind them shows
// through during the change. With delay 2, time 1 and outTime 0.5 the upper fades in from 2 s to 3
// s and the lower fades out from 3 s to 3.5 s.
void ViewBook::fadeInOver(const std::shared_ptr<engine::Image>& under,
                          const std::shared_ptr<engine::Image>& over, double delay, double time,
                          double outTime) {
  if (!under || !over) return;
  auto& j = m.juggler();
  j.tween(over, time, {{props::alpha(over), 1}})->setDelay(delay);
  j.tween(under, outTime, {{props::alpha(under), 0}})->setDelay(delay + time);
}

void ViewBook::attachLate() {
  std::vector<LatePicture> waiting;
  for (auto& late : late_) {
    auto image = late.image.lock();
    if (!image || !image->parent()) continue;  // its scene was cleared
    std::shared_ptr<engine::Texture> texture = pictures_.find(image->name());
    if (!texture) {
      waiting.push_back(late);
      continue;
    }
    image->setTexture(texture);
    image->readjustSize();
    setPivot(*image, late.pivot, true);
  }
  late_ = std::move(waiting);
  if (!late_.empty()) m.juggler().delayedCall([this] { attachLate(); }, 0.25, key("attachLate"));
}

void ViewBook::placeLayer(engine::DisplayObjectContainer& layer, const std::string& pivot, double startScale,
                          int topY) {
  // The same code sets the pivot and the position: with "rb" the layer's lower right corner sits
  // at endX, endY and stays there while the zoom runs. The picture must already be in the layer,
  // as the pivot comes from the layer's bounds. Pixel pivots are refused because they carry no
  // letters for the position.
  setPivot(layer, pivot, false);
  layer.setScale(static_cast<float>(startScale));
  char h = pivot.empty() ? ' ' : pivot[0];
  char v = pivot.size() > 1 ? pivot[1] : ' ';
  layer.setX(static_cast<float>(h == 'l' ? 0 : h == 'c' ? centerX() : endX()));
  layer.setY(static_cast<float>(v == 't' ? topY : v == 'c' ? centerY() : endY()));
}

void ViewBook::addBg(const std::string& textureName, const std::string& pivot, double startScale,
                     double dstScale, double timeScale, double timeAlpha, int coverY) {
  auto& j = m.juggler();
  // A nonzero coverY does two things: the picture is taken from m.tx instead of the story's own
  // textures, and a layer with a "t" code is moved up by that amount.
  iBg = makeImage(textureName, coverY != 0);
  bg->addChild(iBg);
  placeLayer(*bg, pivot, startScale, -coverY);
  if (timeScale > 0) {
    j.tween(bg, timeScale, {{props::scale(bg), dstScale}});
  } else {
    bg->setScale(static_cast<float>(dstScale));
  }
  // The curtain is closed at once and then fades away over timeAlpha, which reveals the new
  // background.
  raiseBlack(1);
  if (btnBlack) j.tween(btnBlack, timeAlpha, {{props::alpha(btnBlack), 0}});
}

void ViewBook::addBg2(const std::string& textureName, const std::string& pivot, double startScale,
                      double dstScale, double delayTime, double timeScale, double timeAlpha) {
  auto& j = m.juggler();
  // A zoom of an earlier scene may still run on the layer; it must not pull the new picture.
  j.removeTweens(bg2);
  iBg2 = makeImage(textureName, false);
  bg2->addChild(iBg2);
  placeLayer(*bg2, pivot, startScale, 0);
  // The layer stays transparent until delayTime has passed; then the zoom and the fade-in start
  // together.
  bg2->setAlpha(0);
  j.tween(bg2, timeScale, {{props::scale(bg2), dstScale}})->setDelay(delayTime);
  j.tween(bg2, timeAlpha, {{props::alpha(bg2), 1}})->setDelay(delayTime);
  addChild(bg2);
}

void ViewBook::addBg3(const std::string& textureName, const std::string& pivot, double startScale,
                      double dstScale, double delayTime, double timeScale, double timeAlpha) {
  auto& j = m.juggler();
  // As in addBg2, a zoom left from an earlier scene must not act on the new picture.
  j.removeTweens(bg3);
  iBg3 = makeImage(textureName, false);
  bg3->addChild(iBg3);
  placeLayer(*bg3, pivot, startScale, 0);
  bg3->setAlpha(0);
  j.tween(bg3, timeScale, {{props::scale(bg3), dstScale}})->setDelay(delayTime);
  j.tween(bg3, timeAlpha, {{props::alpha(bg3), 1}})->setDelay(delayTime);
  addChild(bg3);
}

void ViewBook::removeSlotImages() {
  auto& j = m.juggler();
  for (auto* slot : slots()) {
    if (!*slot) continue;
    // The tweens go before the image is disposed of, so none keeps changing it afterwards.
    j.removeTweens(*slot);
    (*slot)->removeFromParent(true);
    slot->reset();
  }
}

void ViewBook::clearScene(bool backToHome) {
  auto& j = m.juggler();
  if (backToHome) {
    // Every delayed step of this view: the timed picture, the sequencer, the narration watch,
    // the books' cues and effects.
    j.removeAll(this);
    if (tTitle) j.removeTweens(tTitle);
    if (tSub) j.removeTweens(tSub);
    if (m.audio) {
      m.audio->music(false);
      m.audio->stopFile1(0.5);
      m.audio->stopFile2(0.5);
      m.audio->stopFile3(0.5);
    }
    removeTexts();
    pictures_.releaseAll();
    releaseMemory();
  }
  for (const auto& tag : ftri_array) j.removeDelayedCalls(key(tag));
  ftri_array.clear();
  std::vector<std::string> loops = std::move(ftr_array);
  ftr_array.clear();
  if (backToHome) {
    // The view is hidden at once: nothing of this opening may linger into the next one, so
    // the images go now instead of after the fade.
    if (btnBlack) j.removeTweens(btnBlack);
    raiseBlack(1);
    j.removeTweens(bg);
    j.removeTweens(bg2);
    j.removeTweens(bg3);
    j.removeTweens(self());
    removeSlotImages();
    _currentScene = 0;
    _subIndex = 0;
    return;
  }
  j.delayedCall(
      [this, loops] {
        for (const auto& tag : loops) m.juggler().removeDelayedCalls(key(tag));
      },
      0.9, key("clearLoops"));
  raiseBlack();
  j.tween(btnBlack, 1, {{props::alpha(btnBlack), 1}})->setOnComplete([this] {
    m.juggler().removeTweens(bg);
    removeSlotImages();
    unloadTx();
  });
}

void ViewBook::releaseMemory() {
  if (m.audio) m.audio->releaseStopped();
  // The allocator is asked once the fades of the music and the narration have let go of their
  // sounds; nothing waits for it.
  m.freeJuggler().delayedCall(
      [this] {
        if (m.rt().releaseMemory) m.rt().releaseMemory();
      },
      1.2, key("releaseMemory"));
}

}  // namespace pb
