// The about panel: the maker's logo, the application's name, the contact address as a button
// that opens the mail program behind the parental gate, the version and the music credits.
#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace pb {

class Main;
class Config;
class Btn;
class Txt;
struct BtnEvent;

class About : public engine::DisplayObjectContainer {
 public:
  explicit About(Main& main);
  ~About() override;

  Main& m;
  std::shared_ptr<engine::Quad> qBg;
  std::shared_ptr<Btn> btnBack;
  std::shared_ptr<engine::Image> iBW;
  std::shared_ptr<Txt> t1;
  std::shared_ptr<Btn> btnEmail;
  std::shared_ptr<Txt> t2, t3;

  void show();
  void hide();
  // Touch events (only "up" counts), or `nr` 1 for the e-mail button by key.
  void btnHandler(const BtnEvent* e, int nr = 0);
  void mailToDev();
  // Whether a contact address is configured (only then is the e-mail button there).
  static bool hasEmail(const Config& config);

  // The credits of the five tracks: one title a line in portrait, two lines of titles in
  // landscape; then the composer and the web site.
  static std::string credits(bool landscape, const std::string& composer, const std::string& website);
};

}  // namespace pb
