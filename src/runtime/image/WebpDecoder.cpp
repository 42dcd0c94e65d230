// WebP decoding with libwebp.
#include "runtime/image/WebpDecoder.h"

#include <webp/decode.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/image/ImageRequest.h"

namespace pb::runtime {

DecodedImage WebpDecoder::decode(const std::vector<std::uint8_t>& bytes) {
  DecodedImage out;
  int w = 0, h = 0;
  if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h) || w <= 0 || h <= 0) {
    out.errorCode = kImageCorrupt;
    out.error = "not a WebP picture";
    return out;
  }
  engine::Bitmap bmp;
  bmp.width = w;
  bmp.height = h;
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

DecodedImage WebpDecoder::decodeFile(const std::string& path) {
  // The path is UTF-8; on Windows a plain string would be read in the local code page, and a
  // folder named by a user (C:\Users\Łucja\...) would not be found.
  std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
  if (!in) return {{}, kImageUnreadable, "cannot open " + path};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {{}, kImageUnreadable, "cannot read " + path};
  DecodedImage out = decode(bytes);
  if (out.errorCode) out.error += " (" + path + ")";
  return out;
}

}  // namespace pb::runtime
