// Keyboard and remote control of the home screen: the focus code and its drawing (glow, lit
// book, settings frame, shelf scroll), the key tables of every layer and the back key.
#include "app/Main.h"
#include "app/SO.h"
#include "app/ui/Btn.h"
#include "app/ui/ScrollList.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/About.h"
#include "app/views/home/HomeKeys.h"
#include "app/views/home/LanguagePicker.h"
#include "app/views/home/ParentalGate.h"
#include "app/views/home/RecordBookPanel.h"
#include "app/views/home/Settings.h"
#include "engine/filters/GlowFilter.h"

namespace pb {

// Storing and drawing belong together here. The drawing can also move the shelf, since setOver
// scrolls for codes -1, 0, 8 and 1 to 7.
void ViewHome::setOverBtnNr(int value) {
  _overBtnNr = value;
  setOver();
}

// Touch-driven closing uses this: the next key starts from the new code, while the screen shows no
// mark until then.
void ViewHome::storeFocusSilently(int value) {
  _overBtnNr = value;
  focusDrawn_ = false;
}

// Slots count from 1, so the index is one less, and anything outside 1 to 7 would read past the
// array. The target brings the book's middle to the middle of the stage: with y 900, height 200,
// scale 0.5 and a stage height of 600 it is -(1000) * 0.5 + 300 = -200.
void ViewHome::scrollToSlot(int slot) {
  auto& b = btns_array[static_cast<std::size_t>(slot - 1)];
  double target = -(b->y() + b->height() / 2) * sl->content->scaleY() + m.sHeight() / 2.0;
  sl->scrollToY(static_cast<int>(target), 0.5);
}

// Marks are wiped first and then the one for the current code is drawn, so no earlier code has to
// be remembered.
void ViewHome::setOver(bool onlyHide) {
  focusDrawn_ = !onlyHide;
  std::vector<Btn*> marked = {btnSettings.get(), btnLng.get(), btnInfo.get()};
  if (settings) marked.push_back(settings->btnBack.get());
  if (about) marked.push_back(about->btnBack.get());
  for (auto* b : marked) {
    b->setFilter(nullptr);
    b->setAlpha(0.5f);
  }
  if (pg) {
    pg->btnBack->setFilter(nullptr);
    pg->btnVoice->setFilter(nullptr);
    for (auto& n : pg->numbers_array) n->setFilter(nullptr);
  }
  if (about) about->btnEmail->setFilter(nullptr);
  if (onlyHide) return;

  bool landscape = m.orientation() == 1;
  // A book is lit through its alpha, and in landscape only: code 3 shows index 2 and hides the
  // others. Codes outside 1 to 7 match no book, so all go dark.
  for (std::size_t i = 0; i < btns_array.size(); ++i) {
    btns_array[i]->setAlpha(landscape && static_cast<int>(i) + 1 == _overBtnNr ? 1.f : 0.f);
  }
  auto lit = [this](Btn& b, bool fullAlpha = true) {
    b.setFilter(glowFilter);
    if (fullAlpha) b.setAlpha(1);
  };
  // The code's range names the layer: -1, 0, 8 and 1 to 7 are on the shelf, -10 to -19 in the
  // settings, 80 and 81 in the about panel, 90 to 100 in the gate.
  int code = _overBtnNr;
  if (code == -1) {
    lit(*btnSettings);
    sl->scrollToY(0, 0.5);
  } else if (code == -10) {
    if (settings) lit(*settings->btnBack), settings->setOver(0);
  } else if (code <= -11 && code >= -19) {
    // Row codes run downwards from -11, so -11 becomes row 1 and -13 row 3.
    if (settings) settings->setOver(-(code + 10));
  } else if (code == 0) {
    lit(*btnLng);
    sl->scrollToY(0, 0.5);
  } else if (code == 8) {
    lit(*btnInfo);
    sl->scrollToY(-9999, 0.5);
  } else if (code == 80) {
    if (about) lit(*about->btnBack);
  } else if (code == 81) {
    if (about) lit(*about->btnEmail, false);
  } else if (code == 90) {
    if (pg) lit(*pg->btnBack);
  } else if (code == 91) {
    if (pg) lit(*pg->btnVoice, false);
  } else if (code >= 92 && code <= 100) {
    if (pg) lit(*pg->numbers_array[static_cast<std::size_t>(code - 92)], false);
  } else if (code >= 1 && code <= 7) {
    scrollToSlot(code);
  }
}

// Layers are asked from the top down, because a panel stays visible beneath the gate and would
// otherwise take its keys. keyBackHandler tests them in the same order.
void ViewHome::keyHandler(int kC) {
  if (!isInit()) return;
  if (pg && pg->visible()) {
    keyGate(kC);
  } else if (settings && settings->recordPanel->visible()) {
    settings->recordPanel->key(kC);
  } else if (settings && settings->visible()) {
    keySettings(kC);
  } else if (about && about->visible()) {
    keyAbout(kC);
  } else if (isLngsOpen()) {
    keyLngs(kC);
  } else {
    keyShelf(kC);
  }
}

bool ViewHome::keyGate(int kC) {
  cancelStat();
  int code = _overBtnNr;
  if (kC == HomeKeys::kEnter) {
    if (code == 90) {
      keyBackHandler(false);
    } else if (code >= 91 && code <= 100) {
      // The gate numbers its buttons from 1: code 91 becomes 1 and code 100 becomes 10. The null
      // event marks a key press.
      pg->btnHandler(nullptr, code - 90);
    }
    return true;
  }
  if (auto next = HomeKeys::gate(code, kC)) setOverBtnNr(*next);
  return true;
}

bool ViewHome::keySettings(int kC) {
  cancelStat();
  int code = _overBtnNr;
  if (kC == HomeKeys::kEnter) {
    if (code == -10) {
      keyBackHandler(false);
    } else if (code == -15 || code == -16 || code == -17) {
      settings->btnHandler(nullptr, -(code + 10));
      setOverBtnNr(90);
      // This must follow the cancelStat at the top, which would stop the countdown at once. The
      // next key in the gate or the settings cancels it.
      if (code == -15) scheduleStat();
    } else if (code <= -11 && code >= -14) {
      settings->btnHandler(nullptr, -(code + 10));
    }
    return true;
  }
  if (auto next = HomeKeys::settings(code, kC, m.orientation() == 1)) setOverBtnNr(*next);
  return true;
}

bool ViewHome::keyAbout(int kC) {
  if (kC == HomeKeys::kEnter) {
    if (_overBtnNr == 80) {
      keyBackHandler(false);
    } else if (_overBtnNr == 81) {
      about->btnHandler(nullptr, 1);
      setOverBtnNr(90);
    }
    return true;
  }
  auto next = HomeKeys::about(_overBtnNr, kC);
  // Without an address the mail button is hidden, so the focus stays where it is.
  if (next == 81 && !About::hasEmail(m.config())) next.reset();
  if (next) setOverBtnNr(*next);
  return true;
}

bool ViewHome::keyLngs(int kC) {
  switch (kC) {
    case HomeKeys::kEnter:
      // The rebuild is only queued by this call, so the focus set next is already stored when it
      // runs.
      chooseLanguage(lngs->lngOver);
      setOverBtnNr(0);
      break;
    case HomeKeys::kLeft:
      hideLngs();
      setOverBtnNr(1);
      break;
    case HomeKeys::kRight:
      hideLngs();
      setOverBtnNr(-1);
      break;
    case HomeKeys::kUp:
      // The highlighted language stops at 1 and at kLanguages instead of wrapping round.
      if (lngs->lngOver > 1) --lngs->lngOver, setOverLng();
      break;
    case HomeKeys::kDown:
      if (lngs->lngOver < LanguagePicker::kLanguages) ++lngs->lngOver, setOverLng();
      break;
  }
  return true;
}

void ViewHome::keyShelf(int kC) {
  int code = _overBtnNr;
  if (kC == HomeKeys::kEnter) {
    if (code >= 1 && code <= 7) {
      if (m.content) m.content->changeView(HomeKeys::slotView(code));
    } else if (code == 0) {
      showLngs();
    } else if (code == -1) {
      setOverBtnNr(-10);
      settings->show();
    } else if (code == 8) {
      setOverBtnNr(80);
      about->show();
    }
    return;
  }
  if (auto next = HomeKeys::shelf(code, kC)) setOverBtnNr(*next);
}

bool ViewHome::keyBackHandler(bool byTouch) {
  if (!isInit()) return false;
  int code = _overBtnNr;
  if (pg && pg->visible()) {
    pg->hide();
    // The gate can lie over either panel, so the focus returns to the back button of the one still
    // open: 80 for about, otherwise -10.
    int below = about && about->visible() ? 80 : -10;
    if (code >= 90 && code <= 100 && !byTouch) {
      setOverBtnNr(below);
    } else {
      storeFocusSilently(below);
    }
    return true;
  }
  if (settings && settings->recordPanel->visible()) {
    // The list closes onto the settings, its focus back on the row that opened it.
    if (!settings->recordPanel->back()) byTouch ? storeFocusSilently(-17) : setOverBtnNr(-17);
    return true;
  }
  if (settings && settings->visible()) {
    settings->hide();
    // The focus is redrawn only if it was inside this panel and a key closed it. After a touch the
    // code moves without a mark appearing.
    if (code >= -19 && code <= -10 && !byTouch) {
      setOverBtnNr(-1);
    } else {
      storeFocusSilently(-1);
    }
    return true;
  }
  if (about && about->visible()) {
    about->hide();
    if (code >= 80 && code <= 89 && !byTouch) {
      setOverBtnNr(8);
    } else {
      storeFocusSilently(8);
    }
    return true;
  }
  if (isLngsOpen()) {
    hideLngs();
    return true;
  }
  return false;
}

}  // namespace pb
