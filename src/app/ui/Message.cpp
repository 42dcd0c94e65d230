// The message overlay: its three forms, their layout, and the show and hide animations on the
// engine scheduler.
#include "app/ui/Message.h"

#include <algorithm>
#include <cctype>

#include "app/MK.h"
#include "app/Main.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnEvent.h"
#include "app/ui/BtnOptions.h"
#include "app/ui/TextStage.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "engine/anim/Juggler.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {

// In seconds: the fade-in of the two dialog forms and the fade-out of a toast.
constexpr double kDialogAnimTime = 0.3;
constexpr float kPanelY = -40;
// align leaves the group this far below _fgY and showAnimation ends it this far above, so it rises
// 30 units while fading in.
constexpr float kRise = 15;

// One unit square on creation; align and its helpers stretch it with setSize, so no size is passed
// here.
std::shared_ptr<engine::Quad> blackQuad(float alpha) {
  auto q = std::make_shared<engine::Quad>(1, 1, 0x000000);
  q->setAlpha(alpha);
  return q;
}

// The font size and text of an info message: "NN#text#…" with at most three characters before
// the first "#" gives size NN and the text up to the second "#"; anything else is text at 70.
std::pair<double, std::string> sizedText(const std::string& s) {
  // "50#Hello#x" has its first "#" at index 2 and the second at 8, giving size 50 and the 5
  // characters "Hello". Without a second "#" the text runs to the end.
  size_t first = s.find('#');
  if (first == std::string::npos || first > 3) return {70, s};
  std::string prefix = s.substr(0, first);
  // The digit check keeps stoi from throwing, and at most three digits cannot overflow. The
  // unsigned char parameter matters because isdigit is undefined for negative values, which bytes
  // of non-ASCII text can be.
  bool numeric = !prefix.empty() && std::all_of(prefix.begin(), prefix.end(),
                                                [](unsigned char c) { return std::isdigit(c) != 0; });
  double size = numeric ? std::stoi(prefix) : 0;
  size_t second = s.find('#', first + 1);
  std::string text =
      s.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  return {size, text};
}

void pivotTopCentre(engine::DisplayObject& o) {
  o.alignPivot(0.5f, 0);
}

// Gives the message the width `w`, letting it wrap when its text comes out wider.
void fitMessage(Txt& t, double w) {
  const auto& field = t.field();
  if (!field) return;
  // Free sizing comes first so that width() measures the unwrapped text; only when that exceeds w
  // does the field switch to vertical sizing, which holds the box width and wraps. The pivot is
  // set last because it depends on the final width.
  field->setAutoSize(engine::AutoSize::BothDirections);
  field->setBoxWidth(static_cast<float>(w));
  if (field->width() > w) field->setAutoSize(engine::AutoSize::Vertical);
  pivotTopCentre(t);
}

}  // namespace

Message::Message(Main* main) : m(main) {
  setVisible(false);
  // Child of the message itself, not of fg, so the tweens on fg neither move nor fade this
  // backdrop.
  qBg = blackQuad(0.7f);
  addChild(qBg);
  fg = std::make_shared<engine::DisplayObjectContainer>();
  addChild(fg);
  // Invisible at alpha 0, yet layout depends on it: align takes the group's top and height from
  // this frame, and openTextField takes the editor's width.
  qFgBgBlack = blackQuad(0);
  fg->addChild(qFgBgBlack);
  qFgBg = blackQuad(0.7f);
  fg->addChild(qFgBg);
  tMessage1 = std::make_shared<Txt>(m->rt().stage, "", 50, 15, -1, -1, "", "center", "top");
  fg->addChild(tMessage1);
  tMessage2 = std::make_shared<Txt>(m->rt().stage, "", 40, 15, -1, -1, "", "center", "top");
  fg->addChild(tMessage2);

  // OK and cancel share this handler; hide ignores event types other than "up" and tells the
  // buttons apart by the event's target.
  auto onDialogButton = [this](const BtnEvent& e) { hide(&e); };
  boOk = std::make_shared<BtnOptions>(-10);
  boOk->setTSize(56);
  boOk->setTColor(0xFFFFFF);
  btnOK =
      std::make_shared<Btn>(m, std::vector<std::string>{"", m->tpText("ok"), "btn4"}, onDialogButton, boOk);
  fg->addChild(btnOK);
  auto cancelOptions = std::make_shared<BtnOptions>(-10);
  cancelOptions->setTSize(56);
  cancelOptions->setTColor(0x000000);
  btnCancel = std::make_shared<Btn>(m, std::vector<std::string>{"", m->tpText("cancel")}, onDialogButton,
                                    cancelOptions);
  fg->addChild(btnCancel);

  auto alignButton = [this](const std::string& icon, const std::string& align) {
    auto b = std::make_shared<Btn>(
        m, std::vector<std::string>{icon}, [this, align](const BtnEvent&) { setAlignment(align); },
        std::make_shared<BtnOptions>(-10));
    b->setVisible(false);
    fg->addChild(b);
    return b;
  };
  btnL = alignButton("alignLeft", "left");
  btnC = alignButton("alignCenter", "center");
  btnR = alignButton("alignRight", "right");
}

Message::~Message() {
  // Main may be tearing down its services: reach the scheduler only while it is still there.
  if (engine::Juggler* j = m ? m->rt().engineJuggler : nullptr) {
    j->removeAll(this);
    // The tweens target fg, not this, so they need their own removal; their completion callbacks
    // hold a raw this and must not run after destruction.
    j->removeTweens(fg);
  }
}

bool Message::isBlocking() const {
  return visible() && _type != "toast";
}

// Common start of the three forms. It cancels a waiting toast timer, which would otherwise close
// the new message, and clears _isHiding, without which align would return early. The message must
// be owned by a shared_ptr, or shared_from_this throws.
void Message::show() {
  _isHiding = false;
  m->juggler().removeDelayedCalls({this, "hideToast"});
  releaseOptional(true);
  setVisible(true);
  if (m->content) m->content->addChild(shared_from_this());
}

// hide passes false, so the caller's object is only detached; show passes true, which takes effect
// when a new message replaces one that still holds its object.
void Message::releaseOptional(bool dispose) {
  if (!optional_) return;
  optional_->removeFromParent(dispose);
  optional_ = nullptr;
}

void Message::toast(const std::string& sMessage, const std::string& verticalPosition, double visibleTime,
                    double showAnimTime) {
  show();
  _type = "toast";
  _verticalPosition = verticalPosition;
  qBg->setVisible(false);
  tMessage1->setVisible(false);
  btnOK->setVisible(false);
  btnCancel->setVisible(false);
  tMessage2->setVisible(true);
  tMessage2->setFontSize(m->orientation() == 0 ? 40 : 50);
  tMessage2->setText(sMessage);
  // Layout measures the text, so font size and text are set before it; showAnimation in turn needs
  // the _fgY computed here.
  align();
  showAnimation(showAnimTime);
  // The time counts from now, so it includes the fade-in. show and hide cancel the call through
  // the same key.
  m->juggler().delayedCall([this] { hideAnimation(); }, visibleTime, {this, "hideToast"});
}

void Message::info(const std::string& sMessage, const std::string& sTitle,
                   std::shared_ptr<engine::DisplayObject> optionalDisplayObject, bool skipShow,
                   const std::string& okLabel, OkFn okFunction, const std::string& cancelLabel,
                   CancelFn cancelFunction, int forceBgWidth) {
  show();
  _type = "info";
  hasOk_ = static_cast<bool>(okFunction);
  hasCancel_ = static_cast<bool>(cancelFunction);
  okFunction_ = std::move(okFunction);
  editorOkFunction_ = nullptr;
  cancelFunction_ = std::move(cancelFunction);
  auto [size, text] = sizedText(sMessage);
  _qFgBgWidth = forceBgWidth;

  qBg->setVisible(true);
  tMessage1->setVisible(!sTitle.empty());
  tMessage2->setVisible(!text.empty());
  // OK is missing only when there is a cancel handler and no OK handler; with neither, OK stands
  // alone to close the message.
  btnOK->setVisible(hasOk_ || !hasCancel_);
  btnCancel->setVisible(hasCancel_);
  btnOK->setText(okLabel);
  btnCancel->setText(cancelLabel.empty() ? m->tpText("cancel") : cancelLabel);
  tMessage1->setText(sTitle);
  tMessage2->setFontSize(size);
  tMessage2->setText(text);
  if (optionalDisplayObject) {
    optional_ = std::move(optionalDisplayObject);
    fg->addChild(optional_);
  }
  align();
  if (skipShow) {
    fg->setAlpha(1);
    fg->setY(static_cast<float>(_fgY));
  } else {
    showAnimation(kDialogAnimTime);
  }
}

void Message::multiline(const std::string& sDefaultText, const std::string& sTextAlign, bool skipShow,
                        const std::string& okLabel, EditorOkFn okFunction, const std::string& cancelLabel,
                        CancelFn cancelFunction) {
  show();
  _type = "multiline";
  defaultText_ = sDefaultText;
  textAlign_ = sTextAlign;
  hasOk_ = static_cast<bool>(okFunction);
  hasCancel_ = static_cast<bool>(cancelFunction);
  okFunction_ = nullptr;
  editorOkFunction_ = std::move(okFunction);
  cancelFunction_ = std::move(cancelFunction);

  tMessage1->setVisible(false);
  tMessage2->setVisible(false);
  qBg->setVisible(true);
  btnOK->setVisible(true);
  btnCancel->setVisible(true);
  btnOK->setText(okLabel.empty() ? m->tpText("ok") : okLabel);
  btnCancel->setText(cancelLabel.empty() ? m->tpText("cancel") : cancelLabel);
  align();
  if (skipShow) {
    fg->setAlpha(1);
    // This is the resting place the animation would reach. The text field is positioned from fg's
    // coordinates, so it opens only once the group stands there.
    fg->setY(static_cast<float>(_fgY - kRise));
    openTextField();
  } else {
    showAnimation(kDialogAnimTime);
  }
}

void Message::openTextField() {
  if (!m->textStage) return;
  const float frameWidth = qFgBgBlack->quadWidth();
  // With fg's pivot at x 0 and the frame's top, x minus half the width is the frame's left edge
  // and y its top. The inset is 10 on each side; the last argument comes to 600 - 40 = 560.
  m->textStage->multiline(defaultText_, textAlign_, fg->x() - frameWidth / 2 + 10, fg->y(), frameWidth - 20,
                          btnOK->y() + qFgBg->y());
}

void Message::setAlignment(const std::string& align) {
  if (m->textStage) m->textStage->setAlign(align);
}

// Closes at once. Without an event, as at the end of a toast, no callback runs; with one, only
// "up" closes the message.
void Message::hide(const BtnEvent* e) {
  if (e && e->type != Btn::TOUCH_UP) return;
  releaseOptional(false);
  std::string text, alignment;
  if (_type == "multiline") {
    // Read before the text stage is destroyed below, because the callback receives both values
    // after that.
    text = m->textStage ? m->textStage->text() : "";
    alignment = m->textStage ? m->textStage->align() : "unknow";
  }
  setVisible(false);
  _isHiding = false;
  m->juggler().removeDelayedCalls({this, "hideToast"});
  m->juggler().removeTweens(fg);
  if (m->textStage) m->textStage->destroy();
  if (!e) return;
  if (e->target == btnOK.get()) {
    if (_type == "multiline" && editorOkFunction_) {
      // Callbacks run last, on a copy: one may open another message, which replaces the stored
      // function while it is still running and must not be hidden again by this call.
      auto fn = editorOkFunction_;
      fn(text, alignment);
    } else if (_type != "multiline" && okFunction_) {
      auto fn = okFunction_;
      fn();
    }
  } else if (e->target == btnCancel.get() && cancelFunction_) {
    auto fn = cancelFunction_;
    fn();
  }
}

// --- Layout ------------------------------------------------------------------------------

void Message::align() {
  // During a fade-out the layout must stay untouched, since the next step removes fg's tweens and
  // the message would never finish hiding.
  if (!visible() || _isHiding) return;
  m->juggler().removeTweens(fg);
  const auto sw = static_cast<float>(m->sWidth()), sh = static_cast<float>(m->sHeight());
  qBg->setSize(sw, sh);
  const double w = MK::roundHalfUp(sw * 0.9);
  if (_type == "toast") {
    alignToast(w);
  } else if (_type == "info") {
    alignInfo(w);
  } else if (_type == "multiline") {
    alignEditor();
  }
  // The frame exceeds the panel by 4 on each side: a panel of 900 x 700 at y -40 gets a frame of
  // 908 x 708 at y -44.
  qFgBgBlack->setSize(qFgBg->quadWidth() + 8, qFgBg->quadHeight() + 8);
  qFgBgBlack->setPivotX(qFgBgBlack->quadWidth() / 2);
  qFgBgBlack->setPosition(0, qFgBg->y() - 4);
  // Top centre: x 0 is the middle of every part, the frame's top the group's top.
  fg->setPivotX(0);
  fg->setPivotY(qFgBgBlack->y());
  fg->setAlpha(1);
  fg->setX(static_cast<float>(m->centerH()));

  const double frameH = qFgBgBlack->quadHeight();
  const double edge = m->orientation() == 0 ? 220 : 100;
  double base;
  if (_type == "toast" && _verticalPosition == "top") {
    base = edge;
  } else if (_type == "toast" && _verticalPosition == "bottom") {
    base = sh - frameH - edge;
  } else if (_type == "multiline") {
    base = frameH / 4;
  } else {
    base = m->centerV() - frameH / 2;
  }
  // For an info message with centerV() 960 and a frame 708 high, base is 606 and _fgY 636; the
  // group starts at 651 and rises to 621.
  _fgY = base + 30;
  fg->setY(static_cast<float>(_fgY + kRise));
}

void Message::alignToast(double w) {
  fitMessage(*tMessage2, w);
  tMessage2->setPosition(0, 0);
  // The qualified calls choose the base class's measure over any in Txt. A text of 400 x 100 gets
  // a panel of 520 x 180, reaching from y -40 to 140, so 40 stays free above and below.
  qFgBg->setSize(tMessage2->DisplayObject::width() + 120, tMessage2->DisplayObject::height() + 80);
  qFgBg->setPivotX(qFgBg->quadWidth() / 2);
  qFgBg->setPosition(0, kPanelY);
  for (auto* b : {btnL.get(), btnC.get(), btnR.get()}) b->setVisible(false);
}

void Message::alignInfo(double w) {
  // The cursor is the y at which the next visible part starts; hidden parts take no space. A title
  // 60 high puts the message at 70.
  double cursor = 0;
  double widest = 0;
  if (tMessage1->visible()) {
    pivotTopCentre(*tMessage1);
    tMessage1->setPosition(0, 0);
    cursor = tMessage1->DisplayObject::height() + 10;
    widest = std::max<double>(widest, tMessage1->DisplayObject::width());
  }
  if (tMessage2->visible()) {
    fitMessage(*tMessage2, w);
    tMessage2->setPosition(0, static_cast<float>(cursor));
    cursor = tMessage2->y() + tMessage2->DisplayObject::height() + 40;
    widest = std::max<double>(widest, tMessage2->DisplayObject::width());
  }
  if (optional_) {
    pivotTopCentre(*optional_);
    optional_->setPosition(0, static_cast<float>(cursor + 20));
    cursor = optional_->y() + optional_->height() + 60;
    widest = std::max<double>(widest, optional_->width());
  }
  for (auto* b : {btnOK.get(), btnCancel.get()}) {
    pivotTopCentre(*b);
    b->setPosition(0, static_cast<float>(cursor));
  }
  const double panelW = _qFgBgWidth != -1 ? _qFgBgWidth : widest + 120;
  // The panel starts at -40, so adding 90 leaves 50 below the OK button, whose height counts even
  // while it is hidden.
  const double panelH = btnOK->y() + btnOK->height() + 90;
  qFgBg->setSize(static_cast<float>(panelW), static_cast<float>(panelH));
  qFgBg->setPivotX(qFgBg->quadWidth() / 2);
  qFgBg->setPosition(0, kPanelY);
  if (hasOk_ && hasCancel_) {
    // Three equal gaps: a panel 900 wide with two buttons of 300 gives 100, placing the centres of
    // OK at 200 and cancel at -200. A single button stays at x 0.
    double gap = MK::roundHalfUp((panelW - btnOK->qWidth() - btnCancel->qWidth()) / 3);
    btnOK->setX(static_cast<float>(panelW / 2 - btnOK->qWidth() / 2 - gap));
    btnCancel->setX(static_cast<float>(-panelW / 2 + btnCancel->qWidth() / 2 + gap));
  }
  for (auto* b : {btnL.get(), btnC.get(), btnR.get()}) b->setVisible(false);
}

void Message::alignEditor() {
  const double panelW = m->sWidth() * 0.9;
  for (auto* b : {btnOK.get(), btnCancel.get(), btnL.get(), btnC.get(), btnR.get()}) {
    // alignInfo may have left OK and cancel with a centred pivot; the positions below are counted
    // from the left edge.
    b->setPivotX(0);
    b->setPivotY(0);
  }
  btnOK->setY(600);
  btnCancel->setY(600);
  for (auto* b : {btnL.get(), btnC.get(), btnR.get()}) {
    // Scaling precedes every height and width read below, so the scaled sizes enter the layout.
    b->setScale(0.7f);
    b->setY(btnOK->y() + btnOK->height() / 2 - b->height() / 2);
    b->setVisible(true);
  }
  qFgBg->setSize(static_cast<float>(panelW), btnOK->y() + btnOK->height() + 90);
  qFgBg->setPivotX(qFgBg->quadWidth() / 2);
  qFgBg->setPosition(0, kPanelY);
  // With a panel of 900, OK and cancel 150 each and the others 60 each, the gap is 70. The
  // alignment buttons stand half a gap apart, which leaves a double gap of 140 between btnR and
  // cancel.
  const double gap = MK::roundHalfUp(
      (panelW - btnOK->width() - btnCancel->width() - btnL->width() - btnC->width() - btnR->width()) / 6);
  btnOK->setX(static_cast<float>(panelW / 2 - btnOK->width() - gap));
  btnCancel->setX(static_cast<float>(btnOK->x() - btnCancel->width() - gap));
  btnL->setX(static_cast<float>(-panelW / 2 + gap));
  btnC->setX(static_cast<float>(btnL->x() + btnL->width() + gap / 2));
  btnR->setX(static_cast<float>(btnC->x() + btnC->width() + gap / 2));
}

// --- Animations --------------------------------------------------------------------------

void Message::showAnimation(double seconds) {
  fg->setAlpha(0);
  auto tween =
      m->juggler().tween(fg, seconds, {{engine::props::alpha(fg), 1}, {engine::props::y(fg), _fgY - kRise}},
                         engine::Ease::EaseOut);
  tween->setOnComplete([this] {
    if (_type == "multiline" && visible()) openTextField();
  });
}

void Message::hideAnimation() {
  _isHiding = true;
  auto tween = m->juggler().tween(fg, kDialogAnimTime,
                                  {{engine::props::alpha(fg), 0}, {engine::props::y(fg), _fgY - kRise}},
                                  engine::Ease::EaseIn);
  // hide without an event clears _isHiding and calls neither the OK nor the cancel function.
  tween->setOnComplete([this] { hide(); });
}

}  // namespace pb
