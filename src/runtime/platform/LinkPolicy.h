// Which links may leave the application for the system's handler: web pages and mail only.
// A link from the configuration or a store answer naming "file:", "smb:", "javascript:" or a
// custom scheme could open local files, network shares or other applications instead.
#pragma once

#include <string_view>

namespace pb::runtime {

// True for "https://" or "http://" followed by a host, and for "mailto:" followed by an
// address; schemes in any letter case. Links holding spaces or control characters are refused.
bool isOpenableLink(std::string_view url);

}  // namespace pb::runtime
