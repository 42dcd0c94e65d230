// The desktops post through libcurl.
#include "runtime/os/Network.h"

#include "runtime/net/CurlHttpClient.h"

namespace pb::runtime::os {

std::unique_ptr<HttpClient> systemHttpClient(EventLog& log) {
  return std::make_unique<CurlHttpClient>(log);
}

}  // namespace pb::runtime::os
