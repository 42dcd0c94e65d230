// The main object: identity, the ten start-up steps, activation, pause, language and phrases.
// Geometry, touch and key routing, and the texture registry live in MainStage.cpp,
// MainInput.cpp and MainTextures.cpp.
#include "app/Main.h"

#include <cctype>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/Config.h"
#include "app/EmbeddedAssets.h"
#include "app/MK.h"
#include "app/SO.h"
#include "app/Translations.h"
#include "app/books/BookRecorder.h"
#include "app/ui/Message.h"
#include "app/ui/TextStage.h"
#include "app/utils/Ads.h"
#include "app/utils/AdsID.h"
#include "app/utils/App.h"
#include "app/utils/Audio.h"
#include "app/utils/FirebaseAnalytics.h"
#include "app/utils/Notyfications.h"
#include "app/utils/RateApp.h"
#include "app/utils/Restart.h"
#include "app/utils/ServerData.h"
#include "app/utils/ShareIt.h"
#include "app/views/Content.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/render/AssetLoader.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextPreparer.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Clock.h"
#include "runtime/host/Platform.h"
#include "runtime/host/Services.h"

namespace pb {

Main::Main(runtime::Services& services, Config config)
    : services_(services),
      ownLog_(services.log ? nullptr : std::make_unique<runtime::EventLog>()),
      log_(services.log ? services.log : ownLog_.get()),
      random_(services.options.seed),
      config_(std::move(config)),
      textures_(services) {
  readIdentity();
  // One pointer at a time reaches the display engine (the platform delivers no multi-touch),
  // and the device stays awake for as long as the application runs.
  if (auto* p = services_.platform) {
    p->setKeepAwake(true);
    p->onActivate = [this] { onActivate(); };
    p->onDeactivate = [this] { onDeactivate(); };
    p->onKeyDown = [this](int code) { return onKeyDown(code); };
  }
  tracker_.send = [this](const std::string& data) { dispatchTouch(data); };
  tracker_.onRecheckChange = [this](bool on) {
    freeJuggler().removeDelayedCalls({this, "recheck"});
    if (on) {
      freeJuggler().repeatCall([this] { tracker_.recheck(nowMs()); }, 0.01, 0, {this, "recheck"});
    }
  };
  if (services_.stage) nextInit();
}

Main::~Main() {
  if (services_.freeJuggler) services_.freeJuggler->removeAll(this);
  if (services_.engineJuggler) services_.engineJuggler->removeAll(this);
  if (auto* p = services_.platform) {
    p->onActivate = nullptr;
    p->onDeactivate = nullptr;
    p->onKeyDown = nullptr;
    p->onResize = nullptr;
  }
  if (content) content->removeFromParent(true);
}

namespace {
// "pt_BR", "de-AT", "PL" → "pt", "de", "pl": names are kept per language, not per region.
std::string languagePart(const std::string& code) {
  std::string out = code.substr(0, code.find_first_of("-_"));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string Main::appNameFor(const std::string& languageCode) {
  nlohmann::json d = nlohmann::json::parse(EmbeddedAssets::text("data/app.json"), nullptr, false);
  if (!d.is_object()) return "";
  const auto& names = d.value("names", nlohmann::json::array());
  std::string wanted = languagePart(languageCode);
  std::string first;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!names[i].is_object()) continue;
    std::string name = names[i].value("name", "");
    if (i == 0) first = name;
    if (languagePart(names[i].value("lang", "")) == wanted) return name;
  }
  return first;
}

void Main::readIdentity() {
  nlohmann::json d = nlohmann::json::parse(EmbeddedAssets::text("data/app.json"), nullptr, false);
  if (!d.is_object()) {
    MK::traceCS(log(), this, "application descriptor unreadable");
    return;
  }
  // Android store ids carry no prefix in this build: the descriptor's id is the store id.
  appID_ = d.value("id", "");
  appVer_ = d.value("version", "");
  const auto& names = d.value("names", nlohmann::json::array());
  for (const auto& entry : names) {
    if (entry.is_object()) appNames_.emplace(entry.value("lang", ""), entry.value("name", ""));
  }
  appName_ = appNameFor(services_.platform ? services_.platform->languageCode() : "en");
}

engine::Juggler& Main::juggler() {
  return *services_.engineJuggler;
}
engine::Juggler& Main::freeJuggler() {
  return *services_.freeJuggler;
}

engine::FontRegistry& Main::fonts() {
  return services_.fonts ? *services_.fonts : engine::FontRegistry::shared();
}

double Main::nowMs() const {
  return services_.clock ? services_.clock->epochMilliseconds() : 0;
}

std::string Main::os() const {
  std::string v = services_.platform ? services_.platform->versionString() : "";
  if (v.find("WIN") != std::string::npos) return "wia";
  if (v.find("IOS") != std::string::npos) return "ios";
  return "and";
}

unsigned Main::lng() const {
  long long stored = so ? so->readInt("appLng", 0) : 0;
  if (stored >= 1 && stored <= 8) return static_cast<unsigned>(stored);
  std::string code =
      app ? app->language() : (services_.platform ? services_.platform->languageCode().substr(0, 2) : "en");
  return Translations::languageFromCode(code);
}

std::optional<std::string> Main::tp(const std::string& key) const {
  if (!translations_) return std::nullopt;
  return translations_->phrase(key, lng());
}

void Main::nextInit() {
  if (initStep_ == 10) return;
  ++initStep_;
  MK::traceCS(log(), this, "init" + std::to_string(initStep_));
  unsigned step = initStep_;
  freeJuggler().delayedCall([this, step] { runStep(step); }, 0.01, {this, "nextInit"});
}

void Main::runStep(unsigned step) {
  switch (step) {
    case 1:
      init1();
      break;
    case 2:
      init2();
      break;
    case 3:
      init3();
      break;
    case 4:
      init4();
      break;
    case 5:
      init5();
      break;
    case 6:
      init6();
      break;
    case 7:
      init7();
      break;
    case 8:
      init8();
      break;
    case 9:
      init9();
      break;
    case 10:
      init10();
      break;
    default:
      break;
  }
}

void Main::init1() {
  onActivate();
  so = std::make_unique<SO>(*services_.records, log());
  nextInit();
}

void Main::init2() {
  app = std::make_unique<App>(this);
  restart = std::make_unique<Restart>(this, [this] { quit(); });
  nextInit();
}

void Main::init3() {
  calcStage(true);
  EmbeddedAssets::registerFonts(fonts(), log());
  auto* stage = services_.stage;
  applyViewport();
  content = std::make_shared<Content>();
  stage->addChild(content);
  setEngineRunning(true);
  // The engine reports its root between two steps; the steps go on meanwhile.
  freeJuggler().delayedCall([this] { onContentCreated(); }, 0, {this, "rootCreated"});
  if (auto* p = services_.platform) p->onResize = [this] { onResize(); };
  nextInit();
}

void Main::onContentCreated() {
  content->m = this;
  content->addTouchListener([this](engine::TouchEvent& e) { onContentTouch(e); }, this);
  hover_.setCursor = [this](runtime::PointerCursor c) {
    if (services_.platform) services_.platform->setPointerCursor(c);
  };
  loadAssets();
}

void Main::init4() {
  idfa = std::make_unique<AdsID>(this);
  translations_ = std::make_unique<Translations>();
  nextInit();
}

void Main::init5() {
  ads = std::make_unique<Ads>();
  sd = std::make_unique<ServerData>(this);
  nextInit();
}

void Main::init6() {
  if (awaitSoundGesture()) return;
  audio = std::make_shared<Audio>(this);
  fa = std::make_unique<FirebaseAnalytics>(this);
  rate = std::make_unique<RateApp>(this);
  share = std::make_unique<ShareIt>(this);
  nextInit();
}

// Where sound may start only after the person's first touch (a browser), the start waits here,
// before the sound service plays even its silent loop: a sound started earlier would be heard
// only in part or not at all. The loading screen asks for the touch once loading is done.
bool Main::awaitSoundGesture() {
  auto* p = services_.platform;
  if (!p || !p->soundAwaitsGesture()) return false;
  if (atlasesLoaded_) p->askForGesture();
  freeJuggler().delayedCall([this] { init6(); }, 0.1, {this, "nextInit"});
  return true;
}

void Main::init7() {
  nextInit();
}

void Main::init8() {
  if (!atlasesLoaded_) {
    freeJuggler().delayedCall([this] { init8(); }, 0.1, {this, "nextInit"});
    return;
  }
  nextInit();
}

void Main::init9() {
  msg = std::make_shared<Message>(this);
  textStage = std::make_shared<TextStage>(this);
  notifs = std::make_unique<Notyfications>(this);
  nextInit();
}

void Main::init10() {
  fa->addEvent("app_open");
  content->init(this);
}

void Main::setEngineRunning(bool running) {
  engineRunning_ = running;
  if (services_.setEngineRunning) services_.setEngineRunning(running);
}

void Main::onActivate() {
  if (active_ || initStep_ == 0) return;
  if (content) setEngineRunning(true);
  active_ = true;
  if (auto* p = services_.platform) p->setFrameRate(60);
  if (initStep_ > 6 && !paused_ && audio) audio->resumeAll();
}

void Main::onDeactivate() {
  if (!active_) return;
  if (os() != "wia" && content) setEngineRunning(false);
  active_ = false;
  if (initStep_ > 6 && audio) audio->pauseAll();
}

void Main::pauseEngine() {
  paused_ = true;
  juggler().setTimeScale(0);
  if (audio) audio->pauseAll();
}

void Main::resumeEngine() {
  paused_ = false;
  juggler().setTimeScale(1);
  if (audio) audio->resumeAll();
}

void Main::quit() {
  if (auto* p = services_.platform) p->exit();
}

void Main::updateWindowTitle() {
  // The window carries the application's name in the language it speaks, so a language picked
  // on the home screen renames it too.
  static const char* const codes[] = {"", "pl", "en", "es", "fr", "pt", "de", "it", "ar"};
  const unsigned language = lng();
  if (language == titleLng_ || !services_.platform || language >= std::size(codes)) return;
  titleLng_ = language;
  auto it = appNames_.find(codes[language]);
  services_.platform->setTitle(it != appNames_.end() && !it->second.empty() ? it->second : appName_);
}

BookRecorder& Main::recorder() {
  if (!recorder_) recorder_ = std::make_unique<BookRecorder>(*this);
  return *recorder_;
}

void Main::onFrame() {
  updateWindowTitle();
  if (recorder_) recorder_->frame();
  const bool built = content && content->onFrame();
  // A frame that puts a new piece of a screen on the stage is one that the software renderer
  // may first compile for; an atlas finished meanwhile is made a texture a frame later, so the
  // two long waits of start-up never fall in one frame.
  if (auto* assets = textures_.atlases(); assets && !built) assets->pump();
}

}  // namespace pb
