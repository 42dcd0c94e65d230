// The one overlay for messages, above every view: a toast (a short text on a dark panel that
// rises in, stays and fades out without blocking anything), an info dialog (title, message, an
// optional display object, OK and cancel over a dimmed screen) and a multi-line text editor (the
// native text entry inside the dialog, with OK, cancel and three alignment buttons).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace pb {

class Main;
class Btn;
class BtnOptions;
struct BtnEvent;
class Txt;

class Message : public engine::DisplayObjectContainer {
 public:
  using OkFn = std::function<void()>;
  using EditorOkFn = std::function<void(const std::string& text, const std::string& align)>;
  using CancelFn = std::function<void()>;

  explicit Message(Main* m);
  ~Message() override;

  Main* m;

  // Bottom to top: the dimmer, then the panel group with the frame, the panel, the title, the
  // message, the dialog buttons and the editor's alignment buttons.
  std::shared_ptr<engine::Quad> qBg;
  std::shared_ptr<engine::DisplayObjectContainer> fg;
  std::shared_ptr<engine::Quad> qFgBgBlack;
  std::shared_ptr<engine::Quad> qFgBg;
  std::shared_ptr<Txt> tMessage1;
  std::shared_ptr<Txt> tMessage2;
  std::shared_ptr<BtnOptions> boOk;
  std::shared_ptr<Btn> btnOK;
  std::shared_ptr<Btn> btnCancel;
  std::shared_ptr<Btn> btnL;
  std::shared_ptr<Btn> btnC;
  std::shared_ptr<Btn> btnR;

  // `verticalPosition` "top", "middle" or "bottom"; seconds.
  void toast(const std::string& sMessage, const std::string& verticalPosition = "middle",
             double visibleTime = 2, double showAnimTime = 0.3);
  // A message "NN#text#…" with at most three characters before the first "#" shows the text
  // between the first two "#" at font size NN; anything else shows whole at 70.
  void info(const std::string& sMessage, const std::string& sTitle = "",
            std::shared_ptr<engine::DisplayObject> optionalDisplayObject = nullptr, bool skipShow = false,
            const std::string& okLabel = "OK", OkFn okFunction = nullptr, const std::string& cancelLabel = "",
            CancelFn cancelFunction = nullptr, int forceBgWidth = -1);
  void multiline(const std::string& sDefaultText = "", const std::string& sTextAlign = "center",
                 bool skipShow = false, const std::string& okLabel = "", EditorOkFn okFunction = nullptr,
                 const std::string& cancelLabel = "", CancelFn cancelFunction = nullptr);
  // Closes the overlay. With an event, only an "up" counts, and OK or cancel calls its function;
  // without one (keys, a toast's end) neither is called.
  void hide(const BtnEvent* e = nullptr);
  // Lays the current form out again (nothing while hidden or hiding).
  void align();
  // Makes the overlay visible as the root's topmost child (the first step of every form).
  void show();
  // True while a dialog (not a toast) is visible.
  bool isBlocking() const;

  // The form ("toast", "info", "multiline"; "" before the first message) and its state.
  const std::string& type() const { return _type; }
  const std::string& verticalPosition() const { return _verticalPosition; }
  double fgY() const { return _fgY; }
  bool isHiding() const { return _isHiding; }

 private:
  void showAnimation(double seconds);
  void hideAnimation();
  void openTextField();
  void releaseOptional(bool dispose);
  void alignToast(double w);
  void alignInfo(double w);
  void alignEditor();
  void setAlignment(const std::string& align);

  std::string _type;
  std::string _verticalPosition = "middle";
  std::string defaultText_;
  std::string textAlign_ = "center";
  int _qFgBgWidth = -1;
  double _fgY = 0;
  bool _isHiding = false;
  bool hasOk_ = false, hasCancel_ = false;
  OkFn okFunction_;
  EditorOkFn editorOkFunction_;
  CancelFn cancelFunction_;
  std::shared_ptr<engine::DisplayObject> optional_;
};

}  // namespace pb
