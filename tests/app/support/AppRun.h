// The whole application started headless on the real content, with its settings record in a
// temporary folder. `until` and `pass` run the main loop on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/MainApp.h"
#include "runtime/host/Host.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"

namespace pb::test {

class AppRun : public ::testing::Test {
 protected:
  // Opens the host with `options` as the test has set them, in headless mode on the temporary
  // data folder and the generated content, and starts the application.
  void start() {
    options.headless = true;
    options.dataDir = data.path();
    options.contentDir = PB_CONTENT_DIR;
    host = std::make_unique<runtime::Host>(options, &capture.log());
    ASSERT_TRUE(host->open()) << host->error();
    app = std::make_unique<MainApp>(host->services(), config);
    app->start();
  }
  // The application goes before the host whose services it holds.
  void TearDown() override {
    app.reset();
    host.reset();
  }
  void until(double seconds) {
    while (host->clock().now() < seconds) host->step(*app);
  }
  void pass(double seconds) { until(host->clock().now() + seconds); }

  runtime::test::LogCapture capture;  // the run's event log, outliving the host
  runtime::test::TempDir data;
  runtime::Options options;
  Config config;  // the application's configuration, as the test has set it before start()
  std::unique_ptr<runtime::Host> host;
  std::unique_ptr<MainApp> app;
};

}  // namespace pb::test
