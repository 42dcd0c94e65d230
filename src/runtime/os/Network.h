// The HTTP client of the platform: libcurl on the desktops, the browser's own requests on the
// web, where a page cannot open sockets.
#pragma once

#include <memory>

#include "runtime/net/HttpClient.h"

namespace pb::runtime {
class EventLog;
}

namespace pb::runtime::os {

std::unique_ptr<HttpClient> systemHttpClient(EventLog& log);

}  // namespace pb::runtime::os
