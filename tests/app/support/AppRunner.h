// The whole application started headless on the real content at a given screen and language,
// as a value rather than a fixture, so one test can hold a run that turns beside a fresh start
// at the new size. `until` and `pass` run the main loop on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"
#include "runtime/support/TempDir.h"

namespace pb::test {

struct AppRunner {
  // `os` "and" by default, a phone's turn: on Windows the run would follow the desktop's
  // window rules; "wia" asks for them.
  AppRunner(int w, int h, const std::string& lang = "en", const runtime::Insets& insets = {},
            unsigned seed = 7, const std::string& os = "and") {
    options.seed = seed;
    options.headless = true;
    options.os = os;
    options.screenWidth = w;
    options.screenHeight = h;
    options.insets = insets;
    options.lang = lang;
    options.dataDir = data.path();
    options.contentDir = PB_CONTENT_DIR;
    host = std::make_unique<runtime::Host>(options);
    ok = host->open();
    if (!ok) return;
    app = std::make_unique<MainApp>(host->services());
    app->start();
  }
  // The application goes before the host whose services it holds.
  ~AppRunner() { app.reset(); }
  AppRunner(const AppRunner&) = delete;
  AppRunner& operator=(const AppRunner&) = delete;

  double now() { return host->clock().now(); }
  void until(double seconds) {
    while (now() < seconds) host->step(*app);
  }
  void pass(double seconds) { until(now() + seconds); }
  // Steps until `done` holds or `limit` seconds of the clock passed; whether it held.
  template <class Done>
  bool runUntil(Done done, double limit) {
    double end = now() + limit;
    while (!done()) {
      if (now() >= end) return false;
      host->step(*app);
    }
    return true;
  }
  Main& main() { return *app->main(); }
  ViewHome& home() { return *dynamic_cast<ViewHome*>(main().content->view("home")); }
  std::string activeView() { return main().content->activeViewName(); }
  void resize(int w, int h) { host->platform().emulateResize(w, h); }

  runtime::test::TempDir data;
  runtime::Options options;
  std::unique_ptr<runtime::Host> host;
  std::unique_ptr<MainApp> app;
  bool ok = false;
};

}  // namespace pb::test
