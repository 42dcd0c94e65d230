// The files a scripted run writes (screenshots, dumps) and the folder they go to. A run whose
// outputs cannot be written must fail with the reason, and leave no empty or cut-off file that
// a later step would take for a result.
#pragma once

#include <string>
#include <string_view>

namespace pb::runtime {

// Makes `folder` (and its parents) when missing and checks that a file can be written in it;
// false with the reason in `why` (a file standing there, a read-only place, a full disk).
bool prepareOutputFolder(const std::string& folder, std::string& why);

// Writes `bytes` to `path` whole, making its folder when missing. On failure nothing is left at
// `path` and `why` says what went wrong.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace pb::runtime
