// WebP pictures: the decoder checks its size limits on the header before it allocates, then
// decodes; a picture it returns has the size its buffer holds and keeps the limits.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/image/WebpDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using pb::runtime::WebpDecoder;
  std::vector<std::uint8_t> bytes(data, data + size);
  auto out = WebpDecoder::decode(bytes);
  if (out.errorCode != 0) return 0;
  const auto& b = out.bitmap;
  if (b.width <= 0 || b.height <= 0 || b.width > WebpDecoder::kMaxSide || b.height > WebpDecoder::kMaxSide ||
      static_cast<long long>(b.width) * b.height > WebpDecoder::kMaxPixels ||
      b.rgba.size() != static_cast<std::size_t>(b.width) * b.height * 4)
    std::abort();
  return 0;
}
