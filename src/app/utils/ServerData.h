// The statistics client: registers the installation once (retrying every few seconds until the
// server answers) and reports each story opened and finished, as form posts over HTTPS.
#pragma once

#include <optional>
#include <string>

#include "runtime/net/HttpClient.h"

namespace pb {

class Main;

class ServerData {
 public:
  explicit ServerData(Main* m);
  ~ServerData();

  Main* m;

  // Registers the installation unless the settings already hold its id; retries every few
  // seconds (ending the attempt in flight first) until a reply carries an id.
  void newUser();
  // Reports a story opened ("open") or finished ("close"); nothing when statistics are off.
  void noctaBook(int bookNr, const std::string& openClose);

  // The id in a registration reply ("17|a|b" gives 17); nothing when the reply has no "|" past
  // its first character or its first field is not a positive whole number below 2^32.
  static std::optional<unsigned> idFromReply(const std::string& reply);

 private:
  std::string url(const std::string& script) const;
  std::string osField() const;
  void cancelRetry();

  runtime::HttpRequestId pending_ = 0;
};

}  // namespace pb
