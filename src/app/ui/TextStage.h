// The native multi-line text entry that the message overlay's editor opens over the stage:
// places the runtime's text-entry field in physical pixels (content scale factor and the top
// safe-area margin applied) with the editor's look, and reads its text and alignment back.
#pragma once

#include <string>

namespace pb {

class Main;

class TextStage {
 public:
  explicit TextStage(Main* m);
  ~TextStage();
  TextStage(const TextStage&) = delete;
  TextStage& operator=(const TextStage&) = delete;

  Main* m;

  // Opens the field with `defaultText` at (x, y, width, height) stage units; `align` "left",
  // "right", anything else centred. Replaces a field already open.
  void multiline(const std::string& defaultText, const std::string& align, double x, double y, double width,
                 double height);
  void setAlign(const std::string& align);
  // The text of the open field; "" when none is open.
  std::string text() const;
  // "left", "right" or "center"; "unknow" when no field is open.
  std::string align() const;
  bool isOpen() const { return open_; }
  // Closes the field; a later destroy does nothing.
  void destroy();

 private:
  bool open_ = false;
};

}  // namespace pb
