// WebP decoding with libwebp.
#include "runtime/image/WebpDecoder.h"

#include <webp/decode.h>

#include <string>

#include "runtime/image/ImageRequest.h"
#include "runtime/storage/BoundedFile.h"

namespace pb::runtime {

// Turns WebP bytes or a file into straight-alpha RGBA pixels, reporting bad data as a code and a
// text in the result. decodeFile() reads the file under a size bound and passes its bytes to
// decode(), which judges the header first and allocates the pixels only once every limit is met.
DecodedImage WebpDecoder::decode(const std::vector<std::uint8_t>& bytes, std::size_t maxDecodedBytes) {
  DecodedImage out;
  int w = 0, h = 0;
  if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h) || w <= 0 || h <= 0) {
    out.errorCode = kImageCorrupt;
    out.error = "not a WebP picture";
    return out;
  }
  // These fixed limits report kImageCorrupt, so kImageTooLarge from here means that the caller's
  // own limit was exceeded.
  if (w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
    out.errorCode = kImageCorrupt;
    out.error = "WebP picture of " + std::to_string(w) + " x " + std::to_string(h) + " is too large";
    return out;
  }
  // Four bytes per pixel: 1000 x 500 needs 2,000,000 bytes, which a limit of 2,000,000 still
  // allows.
  if (std::size_t need = static_cast<std::size_t>(w) * h * 4; need > maxDecodedBytes) {
    out.errorCode = kImageTooLarge;
    out.error = "WebP picture of " + std::to_string(w) + " x " + std::to_string(h) +
                " is too large: " + std::to_string(need) + " bytes decoded, over the " +
                std::to_string(maxDecodedBytes) + " allowed";
    return out;
  }
  engine::Bitmap bmp;
  bmp.width = w;
  bmp.height = h;
  // Exactly h rows of w * 4 bytes without padding, matching the stride given to libwebp below.
  bmp.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  // The header can be intact while the data is cut short: the full decode catches that.
  if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), bmp.rgba.data(), bmp.rgba.size(), w * 4)) {
    out.errorCode = kImageCorrupt;
    out.error = "WebP data is damaged or truncated";
    return out;
  }
  out.bitmap = std::move(bmp);
  return out;
}

DecodedImage WebpDecoder::decodeFile(const std::string& path, std::size_t maxDecodedBytes) {
  std::string text;
  FileReadResult read = readBoundedFile(path, kMaxFileBytes, text);
  if (!read.ok()) return {{}, kImageUnreadable, read.why};
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  text = std::string();
  DecodedImage out = decode(bytes, maxDecodedBytes);
  // decode() sees only bytes, so the path is added to its message here.
  if (out.errorCode) out.error += " (" + path + ")";
  return out;
}

}  // namespace pb::runtime
