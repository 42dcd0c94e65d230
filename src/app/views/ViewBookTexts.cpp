// The story view's labels (title and subtitle) and the black layer under its pause overlay.
#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/books/SubtitleBlock.h"
#include "app/books/SubtitleHalo.h"
#include "app/books/SubtitlePlacement.h"
#include "app/books/SubtitleRows.h"
#include "app/ui/Btn.h"
#include "app/ui/Txt.h"
#include "app/views/ViewBook.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/filters/GlowFilter.h"
#include "engine/text/TextField.h"
#include "engine/text/TextPreparer.h"
#include "runtime/host/Services.h"

namespace pb {

void ViewBook::addTexts() {
  if (tTitle && tTitle->parent() == this) return;
  double band = canvasFit().band;
  tTitle = std::make_shared<Txt>(m.rt().stage, "...", 80, titleColor, static_cast<int>(0.8 * band), -1,
                                 "Gluten", "center", "center");
  tTitle->setAlpha(0);
  tTitle->setFilter(std::make_shared<engine::GlowFilter>(0x000000, 3.0f, 1.5f, 1.0f));
  addChild(tTitle);
  tSub = makeSubLabel();
  tSub->setAlpha(0);
  // Touches go through to the black layer beneath, which pauses and picks tapped words.
  tSub->setTouchable(false);
  // The label always exists, since its fade sets the pace; it is shown only with subtitles on.
  if (m.so && m.so->readBool("isSub", true)) addChild(tSub);
}

std::shared_ptr<Txt> ViewBook::makeSubLabel() const {
  double size = MK::roundHalfUp(valueCanvas(58, 64, false, 1.32, 1.778));
  int width = static_cast<int>((1 - 2 * SubtitlePlacement::kCentredSideRoom) * canvasFit().band);
  auto label = std::make_shared<Txt>(m.rt().stage, "...", size, 0xFFFFFF, width, 360, "", "center", "bottom",
                                     -1, -1, false, false);
  label->setFilter(SubtitleHalo::make());
  return label;
}

void ViewBook::fitTexts() {
  // The labels' boxes follow the band of the canvas that is seen: after a turn they are laid out
  // as a fresh start at the new size would lay them.
  if (tTitle) {
    tTitle->setWidth(static_cast<int>(0.8 * canvasFit().band));
    setTitleText(tTitle->text());
  }
  if (tSub && tSub->parent() == this) placeSub(subCode_, tSub->text());
}

void ViewBook::removeTexts() {
  readAlong_.stop();
  // The next line prepared ahead will not be shown: its pixels must not stay behind in memory.
  if (subNext_ && subNext_->field()) m.textPreparer().discard(subNext_->field()->fontRegistry());
  for (auto* label : {&tTitle, &tSub, &subNext_}) {
    if (!*label) continue;
    m.juggler().removeTweens(*label);
    (*label)->removeFromParent();
    (*label)->destroy();
    (*label)->dispose();
    label->reset();
  }
}

void ViewBook::setTitleText(const std::string& text) {
  if (!tTitle) return;
  tTitle->setText(text);
  float s = tTitle->scaleX();
  tTitle->setScale(1);
  tTitle->alignPivot(0.5f, 0.5f);
  tTitle->setScale(s);
}

SubtitlePlacement ViewBook::fitSub(Txt& label, const std::string& code, const std::string& text) {
  double w = valueCanvas(0.92, 0.84, false);
  double d = valueCanvas(0.46, 0.42, false);
  double band = canvasFit().band;
  SubtitlePlacement p = SubtitlePlacement::forCode(code, band, BookCanvasFit::kHeight, w, d);
  label.setWidth(p.boxWidth);
  label.setAlign(p.alignH);
  label.setAlignV(p.alignV);
  // Last, since every format change of the label resets the field's leading.
  if (label.field()) {
    const bool arabic = MK::isArabic(text);
    float height = SubtitleRows::fit(*label.field(), arabic);
    p = SubtitlePlacement::forCode(code, band, BookCanvasFit::kHeight, w, d, height);
    // The rows' height does not change with the box's width: the second fit only spaces them.
    if (arabic && SubtitleBlock::centreRowsAtSide(label, p)) SubtitleRows::fit(*label.field(), arabic);
  }
  return p;
}

void ViewBook::placeSub(const std::string& code, const std::string& text) {
  subCode_ = code;
  SubtitlePlacement p = fitSub(*tSub, code, text);
  tSub->setPivotX(static_cast<float>(p.pivotX));
  tSub->setPivotY(static_cast<float>(p.pivotY));
  tSub->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
}

void ViewBook::makePauseButtons() {
  // The whole book canvas: on any later stage shape (a turn, a resize) it still covers the screen.
  auto black = std::make_shared<BtnOptions>(0, endX(), endY(), 0, 0, 1, 1);
  btnBlack = std::make_shared<Btn>(
      &m, std::vector<std::string>{}, [this](const BtnEvent& e) { onBlackTouch(e); }, black);
  btnBlack->setAlpha(0);
  btnBlack->setPivotX(static_cast<float>(btnBlack->qWidth() / 2));
  btnBlack->setPivotY(static_cast<float>(btnBlack->qHeight() / 2));

  overlay_.make([this](const BtnEvent& e) { backToHome(&e); }, [this](const BtnEvent& e) { resumeBook(&e); });
}

}  // namespace pb
