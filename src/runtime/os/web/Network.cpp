// The web posts through the browser.
#include "runtime/os/Network.h"

#include "runtime/os/web/FetchHttpClient.h"

namespace pb::runtime::os {

std::unique_ptr<HttpClient> systemHttpClient(EventLog& log) {
  return std::make_unique<web::FetchHttpClient>(log);
}

}  // namespace pb::runtime::os
