// The back button of the home screen's panels: the atlas picture at half size in the top left
// corner, below whatever of the top safe-area inset the stage reaches under.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnOptions.h"

namespace pb::home {

// `firstOption` is the button option record's first field, as each panel gives it.
inline std::shared_ptr<Btn> panelBackButton(Main& m, int firstOption, Btn::EventFn handler) {
  auto options = std::make_shared<BtnOptions>(firstOption, -1, -1, -1, -1, -1, -1, 60);
  auto button = std::make_shared<Btn>(&m, std::vector<std::string>{"btnBack", "", "", "btnBack"},
                                      std::move(handler), options);
  button->setScale(0.5f);
  button->alignPivot(0, 0);
  button->setPosition(0, static_cast<float>(m.coveredInsetTop()));
  return button;
}

}  // namespace pb::home
