// The fixed configuration of a build (store links, statistics server, contact address, music
// credits), with defaults that a JSON file, the command line or a test may override key by
// key. Every value is checked as it comes in; a refused value keeps the previous one.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pb::runtime {
class EventLog;
}

namespace pb {

class Config {
 public:
  // `log`: where each refusal is also traced (none: refusals() alone keeps them).
  explicit Config(runtime::EventLog* log = nullptr) : log_(log) {}

  // Keys accepted by `set` and in a configuration file.
  static constexpr const char* kServerUrl = "SERVER_URL";
  static constexpr const char* kServerAppName = "SERVER_APP_NAME";
  static constexpr const char* kServerDelay = "SERVER_DELAY";
  static constexpr const char* kAppleId = "APPLE_ID";
  static constexpr const char* kEmailContact = "emailContact";
  static constexpr const char* kLinkAnd = "linkAnd";
  static constexpr const char* kLinkIos = "linkIos";
  static constexpr const char* kMusicComposer = "musicComposer";
  static constexpr const char* kMusicWebsite = "musicWebsite";

  // Statistics server's base address, ending in "/" (added when it was given without one),
  // normally in "apps/"; empty: no server configured.
  const std::string& serverUrl() const { return serverUrl_; }
  // Product code that names this application at the statistics server.
  const std::string& serverAppName() const { return serverAppName_; }
  // Seconds between attempts of the first-run report.
  double serverDelay() const { return serverDelay_; }
  // Numeric id on the Apple App Store, as text; empty: not published there.
  const std::string& appleId() const { return appleId_; }
  // Maker's address for messages from users; empty: none configured.
  const std::string& emailContact() const { return emailContact_; }
  // The application's page on Google Play.
  const std::string& linkAnd() const { return linkAnd_; }
  // The application's page on the App Store: the configured one, else the page of `appleId`,
  // else empty.
  std::string linkIos() const;
  // Music credits of the about panel.
  const std::string& musicComposer() const { return musicComposer_; }
  const std::string& musicWebsite() const { return musicWebsite_; }

  // Sets one value by its key. False (with a trace line, the old value kept) for an unknown
  // key, a value of the wrong type, or a value that fails its check.
  bool set(std::string_view key, const nlohmann::json& value);
  // The statistics address; only https, or http to a loopback host for local tests.
  bool setServerUrl(const std::string& url) { return set(kServerUrl, url); }
  // Every key of a JSON object in turn. False when `values` is not an object or any key was
  // refused; the accepted keys stay set either way.
  bool apply(const nlohmann::json& values);
  // `apply` of a JSON file. False when the file cannot be read or parsed, breaks a limit or
  // holds a refused value, with the reason in `why` (each refused key and why, for the person
  // who wrote the file).
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  static constexpr int kMaxFileDepth = 4;
  bool loadFile(const std::string& path, std::string* why = nullptr);
  // Every refusal so far, one "key: reason (given value)" each.
  const std::vector<std::string>& refusals() const { return refusals_; }

  // True for an https address with a host, or an http address whose host is a loopback one;
  // neither may carry a query or a fragment.
  static bool isAcceptedServerUrl(std::string_view url);
  // "localhost", an address in 127.0.0.0/8, or ::1 (with or without brackets).
  static bool isLoopbackHost(std::string_view host);

 private:
  bool refuse(std::string_view key, const std::string& reason, const nlohmann::json& value);

  void trace(const std::string& line) const;

  runtime::EventLog* log_;
  std::vector<std::string> refusals_;
  std::string serverUrl_;
  std::string serverAppName_ = "moonfolio";
  double serverDelay_ = 7;
  std::string appleId_;
  std::string emailContact_;
  std::string linkAnd_ = "https://play.google.com/store/apps/details?id=pl.moonfolio.picturebooks";
  std::string linkIos_;
  std::string musicComposer_ = "Picturebook music generator";
  std::string musicWebsite_;
};

}  // namespace pb
