// The statistics client: registers the installation once (retrying every few seconds until the
// server answers) and reports each story opened and finished, as form posts over HTTPS.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/net/HttpClient.h"

namespace pb {

class Main;

class ServerData {
 public:
  explicit ServerData(Main* m);
  ~ServerData();

  Main* m;

  // Registers the installation unless the settings already hold its id; retries every few
  // seconds until a reply carries an id. An attempt stays alive until it is answered or times
  // out, so a server slower than the retry period is still heard; the first id to arrive ends
  // every other attempt.
  void newUser();
  // Registration attempts that may wait for their answer at the same time.
  static constexpr std::size_t kMaxAttemptsAtOnce = 2;
  // Reports a story opened ("open") or finished ("close"); nothing when statistics are off.
  void noctaBook(int bookNr, const std::string& openClose);

  // The id in a registration reply ("17|a|b" gives 17); nothing when the reply has no "|" past
  // its first character or its first field is not a positive whole number below 2^32.
  static std::optional<unsigned> idFromReply(const std::string& reply);

 private:
  std::string url(const std::string& script) const;
  std::string osField() const;
  void cancelRetry();
  void postRegistration(long long id);
  void onRegistrationReply(runtime::HttpRequestId request, const std::string& reply);
  void forget(runtime::HttpRequestId request);
  void cancelAttempts();

  std::vector<runtime::HttpRequestId> attempts_;  // registrations waiting for their answer
};

}  // namespace pb
