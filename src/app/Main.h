// The application's main object: owns the settings, the phrase table, the display engine with
// its root `Content`, and one instance of every service; runs the ten start-up steps; offers the
// platform and language getters, phrase lookup, stage geometry, the touch tracker with its
// "touch" reports, key routing, and the texture registry. Views and services reach one another
// only through it (each keeps it in `m`).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/shell/PointerHover.h"
#include "app/shell/StageGeometry.h"
#include "app/shell/TextureRegistry.h"
#include "app/shell/TouchTracker.h"
#include "app/utils/RandomSource.h"
#include "engine/geom/Geometry.h"

namespace pb::engine {
class FontRegistry;
class Juggler;
class Texture;
class DisplayObjectContainer;
class AssetLoader;
class TouchEvent;
class TextPreparer;
}  // namespace pb::engine

namespace pb::runtime {
struct Services;
class EventLog;
}  // namespace pb::runtime

namespace pb {

class SO;
class App;
class Restart;
class Content;
class AdsID;
class Ads;
class ServerData;
class Audio;
class FirebaseAnalytics;
class RateApp;
class ShareIt;
class Message;
class Notyfications;
class TextStage;
class Translations;
class BookRecorder;

class Main {
 public:
  // `config`: the configuration in force for this application, for as long as it runs.
  explicit Main(runtime::Services& services, Config config = Config());
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // Services, each created once in its start-up step and never replaced.
  std::unique_ptr<SO> so;                 // step 1
  std::unique_ptr<App> app;               // step 2
  std::unique_ptr<Restart> restart;       // step 2
  std::shared_ptr<Content> content;       // step 3, once the engine has made its root
  std::unique_ptr<AdsID> idfa;            // step 4
  std::unique_ptr<Ads> ads;               // step 5
  std::unique_ptr<ServerData> sd;         // step 5
  std::shared_ptr<Audio> audio;           // step 6
  std::unique_ptr<FirebaseAnalytics> fa;  // step 6
  std::unique_ptr<RateApp> rate;          // step 6
  std::unique_ptr<ShareIt> share;         // step 6
  std::shared_ptr<Message> msg;           // step 9
  std::unique_ptr<Notyfications> notifs;  // step 9
  std::shared_ptr<TextStage> textStage;   // step 9

  // Platform code: "wia" on Windows, "ios" on iOS, "and" everywhere else.
  std::string os() const;
  // Current language 1..8: the stored choice, else the device's.
  unsigned lng() const;
  // The phrase in the current language; nothing when the table has no such entry.
  std::optional<std::string> tp(const std::string& key) const;
  // The same, with an empty text for a missing phrase (what widgets show).
  std::string tpText(const std::string& key) const { return tp(key).value_or(""); }

  const std::string& appID() const { return appID_; }
  const std::string& appVer() const { return appVer_; }
  const std::string& appName() const { return appName_; }
  // The application's name for a device language code, matched on its language part whatever
  // the case or region ("pt_BR", "DE-at"); the descriptor's first name when none matches.
  static std::string appNameFor(const std::string& languageCode);
  unsigned initStep() const { return initStep_; }
  bool isActive() const { return active_; }
  bool isPaused() const { return paused_; }

  void pauseEngine();
  void resumeEngine();
  void quit();
  void nextInit();
  void onActivate();
  void onDeactivate();

  // Stage geometry, in logical units of the current layout.
  unsigned sWidth() const { return geometry_.sWidth(); }
  unsigned sHeight() const { return geometry_.sHeight(); }
  unsigned sLonger() const { return geometry_.sLonger(); }
  unsigned sShorter() const { return geometry_.sShorter(); }
  double centerH() const { return geometry_.centerH(); }
  double centerV() const { return geometry_.centerV(); }
  int orientation() const { return geometry_.orientation(); }
  double sRatio() const { return geometry_.sRatio(); }
  static constexpr double stageRatioMin = StageGeometry::kRatioMin;
  int screenWidth() const { return geometry_.screenWidth(); }
  // How far (stage units) the top safe-area inset reaches into the stage: the stage is fitted
  // below it, so 0 unless a screen leaves no room for that.
  double coveredInsetTop() const;
  int screenHeight() const { return geometry_.screenHeight(); }
  const StageGeometry& geometry() const { return geometry_; }
  // A value mapped from the stage's aspect ratio onto [minValue, maxValue], clamped.
  double valueScreen(double minValue, double maxValue, bool rounded = true, double lowRatio = 1.32,
                     double highRatio = 2.2) const;
  // Whether the stage is a desktop window, which the person shapes and which is never turned
  // (false on phones and tablets, which turn with the device).
  bool desktopWindow() const;
  // Whether the screen is touched by fingers (a phone or tablet, also in a browser).
  bool touchScreen() const;

  // The touch tracker's points (content coordinates) and times (ms since the Unix epoch).
  engine::Point touchPointBegan() const { return tracker_.began(); }
  engine::Point touchPointMoved() const { return tracker_.moved(); }
  engine::Point touchPointStart() const { return tracker_.start(); }
  engine::Point touchPointStop() const { return tracker_.stop(); }
  double touchTimeStart() const { return tracker_.timeStart(); }
  double touchTimeStop() const { return tracker_.timeStop(); }
  // The button the mouse pointer rests on (none while it rests on nothing that can be pressed).
  Btn* hoveredButton() const { return hover_.current(); }
  // Listeners of the "touch" reports ("down", "move", "up"); returns a key for removal.
  int addTouchListener(std::function<void(const std::string& data)> listener);
  void removeTouchListener(int key);

  // Texture registry over the embedded atlases and composed textures.
  std::shared_ptr<engine::Texture> tx(const std::string& name) { return textures_.tx(name); }
  bool isTexture(const std::string& name) const { return textures_.isTexture(name); }
  std::shared_ptr<engine::Texture> createTexture(std::shared_ptr<engine::DisplayObjectContainer> sprite) {
    return textures_.createTexture(std::move(sprite));
  }
  bool atlasesLoaded() const { return atlasesLoaded_; }
  // Prepares texts on a worker ahead of the frame that shows them (the next subtitle); made on
  // first use.
  engine::TextPreparer& textPreparer();

  // The two schedulers: the engine's (paused with a story, stopped in the background) and the
  // free one (never paused).
  engine::Juggler& juggler();
  engine::Juggler& freeJuggler();
  // Platform services behind their interfaces.
  runtime::Services& rt() { return services_; }
  // The run's event log: the services' one, or a log of this object's own that writes nowhere
  // when the services bring none (a test's bare services).
  runtime::EventLog& log() { return *log_; }
  // The fonts of this application's text: the services' registry, or the process's default
  // one when the services bring none (a test's bare services).
  engine::FontRegistry& fonts();
  // This application's random source, seeded by the services' `--seed` when given.
  RandomSource& random() { return random_; }
  const Config& config() const { return config_; }
  // The parent's recording of a book, made when first asked for.
  BookRecorder& recorder();
  // Called by the host every frame (the loading ring's per-frame update and the like).
  void onFrame();
  // Routes a key; true when its default handling is suppressed.
  bool onKeyDown(int code);
  // A mouse wheel at a point of the stage (stage units), in notches with SDL's sign: scrolls the
  // scroll list under the point, and nothing when a panel or message lies over it.
  void onWheel(engine::Point stagePoint, double notches);
  // Forgets a first back press (the view changed, so a second one must not quit).
  void clearReadyToQuit();
  bool readyToQuit() const { return readyToQuit_; }
  // Handler of the runtime stage's resize event.
  void onResize();

 private:
  friend class MainSteps;
  void readIdentity();
  void runStep(unsigned step);
  void init1();
  void init2();
  void init3();
  void init4();
  void init5();
  void init6();
  void init7();
  void init8();
  void init9();
  void init10();
  void calcStage(bool first);
  std::unique_ptr<BookRecorder> recorder_;
  // The screen as the fit sees it now: its size and its safe-area insets.
  ScreenFacts screenFacts() const;
  void refresh();
  void applyViewport();
  void holdPicture(bool held);
  void loadAssets();
  void onContentCreated();
  void onContentTouch(engine::TouchEvent& e);
  void dispatchTouch(const std::string& data);
  bool routeBackKey();
  void setEngineRunning(bool running);
  // True while the start waits for the first touch that lets sound play (then tried again).
  bool awaitSoundGesture();
  double nowMs() const;
  void updateWindowTitle();

  runtime::Services& services_;
  std::unique_ptr<runtime::EventLog> ownLog_;
  runtime::EventLog* log_;
  RandomSource random_;
  const Config config_;
  bool wasFollowing_ = false;
  std::unique_ptr<Translations> translations_;
  std::string appID_, appVer_, appName_;
  std::map<std::string, std::string> appNames_;  // the descriptor's names by language code
  unsigned titleLng_ = 0;                        // language of the window title last set
  unsigned initStep_ = 0;
  bool active_ = false;
  bool paused_ = false;
  bool readyToQuit_ = false;
  bool atlasesLoaded_ = false;
  bool engineRunning_ = false;
  StageGeometry geometry_;
  ScreenFacts fitted_;  // the screen as it was at the last fit
  TouchTracker tracker_;
  PointerHover hover_;
  std::map<int, std::function<void(const std::string&)>> touchListeners_;
  int nextTouchListener_ = 1;
  TextureRegistry textures_;
  std::unique_ptr<engine::TextPreparer> textPreparer_;
};

}  // namespace pb
