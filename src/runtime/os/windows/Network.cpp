// The desktops post through libcurl.
#include "runtime/os/Network.h"

#include "runtime/net/CurlHttpClient.h"

namespace pb::runtime::os {

std::unique_ptr<HttpClient> systemHttpClient() {
  return std::make_unique<CurlHttpClient>();
}

}  // namespace pb::runtime::os
