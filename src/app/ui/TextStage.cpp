// The native text entry of the message overlay's editor, placed in physical pixels.
#include "app/ui/TextStage.h"

#include "app/MK.h"
#include "app/Main.h"
#include "app/utils/App.h"
#include "engine/display/Stage.h"
#include "runtime/host/Services.h"
#include "runtime/platform/TextEntry.h"

namespace pb {

namespace {

// Opens the runtime's text field for the editor and translates between its alignment values and
// the application's strings. The field belongs to the runtime and is looked up anew for each
// operation, while the open flag records whether this object has shown it. Calls to read or align
// it take effect only between multiline and destroy.
runtime::TextAlign alignFrom(const std::string& v) {
  if (v == "left") return runtime::TextAlign::Left;
  if (v == "right") return runtime::TextAlign::Right;
  return runtime::TextAlign::Center;
}

runtime::TextEntry* entryOf(Main* m) {
  return m ? m->rt().textEntry : nullptr;
}

}  // namespace

TextStage::TextStage(Main* main) : m(main) {}

TextStage::~TextStage() {
  destroy();
}

void TextStage::multiline(const std::string& defaultText, const std::string& align, double x, double y,
                          double width, double height) {
  runtime::TextEntry* entry = entryOf(m);
  // Without an entry the open flag is not raised, so text gives an empty string and align gives
  // "unknow".
  if (!entry) {
    MK::traceCS(m->log(), this, MK::getFunctionName(), "no text entry on this platform");
    return;
  }
  const engine::Stage* stage = m->rt().stage;
  const double csf = stage ? stage->contentScaleFactor() : 1.0;
  const double top = m->app ? m->app->marginTop() : 0;
  runtime::TextEntryStyle style;
  style.align = alignFrom(align);
  style.fontSize = static_cast<float>(64 * csf);
  style.bold = true;
  style.color = 0x000000;
  style.fontFamily = "Arial";
  style.capitaliseSentences = true;
  entry->setStyle(style);
  // The margin is already in physical pixels, so it is added after scaling: y 100 at a factor of 2
  // with a margin of 90 gives 290.
  engine::Rect rect{static_cast<float>(x * csf), static_cast<float>(y * csf + top),
                    static_cast<float>(width * csf), static_cast<float>(height * csf)};
  entry->show(defaultText, rect, nullptr);
  open_ = true;
}

void TextStage::setAlign(const std::string& align) {
  if (auto* entry = entryOf(m); entry && open_) entry->setAlign(alignFrom(align));
}

std::string TextStage::text() const {
  auto* entry = entryOf(m);
  return entry && open_ ? entry->text() : std::string();
}

std::string TextStage::align() const {
  auto* entry = entryOf(m);
  if (!entry || !open_) return "unknow";
  switch (entry->style().align) {
    case runtime::TextAlign::Left:
      return "left";
    case runtime::TextAlign::Right:
      return "right";
    default:
      return "center";
  }
}

void TextStage::destroy() {
  // A stage that has not opened the field must not hide it; this also makes the destructor
  // harmless after an explicit destroy.
  if (!open_) return;
  open_ = false;
  if (auto* entry = entryOf(m)) entry->hide();
}

}  // namespace pb
