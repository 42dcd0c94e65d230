// PNG through libpng's simplified API, JPEG through libjpeg with error exits turned into
// returns (longjmp out of the decoder, never an exit of the process).
#include "engine/render/ImageCodec.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace pb::engine {

namespace {

// Turns PNG or JPEG bytes into RGBA bitmaps and bitmaps back into PNG. decode() picks the decoder
// by the leading bytes, and each decoder checks the size given in the header before it allocates
// pixels. Failures come back as an empty result or false, and the decoders add a message through
// setError() when the caller passed a string for it. writePng() stores what encodePng() returns.
void setError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

// The length test comes first because png_sig_cmp reads eight bytes.
bool isPng(std::span<const std::uint8_t> b) {
  return b.size() >= 8 && png_sig_cmp(const_cast<png_bytep>(b.data()), 0, 8) == 0;
}

bool isJpeg(std::span<const std::uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// mgr must stay the first member: libjpeg keeps a pointer to it, which jpegErrorExit() casts back
// to the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler never returns. The message is formatted before the jump,
// while the error details are at hand, and decodeJpeg() reads it after landing.
void jpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

// Drops warnings and trace messages, so damage that libjpeg can recover from neither prints nor
// ends the decode.
void jpegSilence(j_common_ptr, int) {}

}  // namespace

std::optional<Bitmap> ImageCodec::decode(std::span<const std::uint8_t> bytes, std::string* error) {
  if (isPng(bytes)) return decodePng(bytes, error);
  if (isJpeg(bytes)) return decodeJpeg(bytes, error);
  setError(error, "unknown picture format");
  return std::nullopt;
}

std::optional<Bitmap> ImageCodec::decodePng(std::span<const std::uint8_t> bytes, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    setError(error, std::string("PNG: ") + image.message);
    return std::nullopt;
  }
  // One side is widened to long long before multiplying, so the product cannot wrap round in 32
  // bits and slip under kMaxPixels.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
      static_cast<long long>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    setError(error, "PNG: picture size out of range");
    return std::nullopt;
  }
  // libpng converts whatever colour type the file has to this format, so the buffer is always four
  // bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  Bitmap bmp;
  bmp.width = static_cast<int>(image.width);
  bmp.height = static_cast<int>(image.height);
  bmp.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bmp.rgba.data(), 0, nullptr)) {
    setError(error, std::string("PNG: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return bmp;
}

std::optional<Bitmap> ImageCodec::decodeJpeg(std::span<const std::uint8_t> bytes, std::string* error) {
  jpeg_decompress_struct info;
  JpegError err;
  // jpeg_std_error fills in the whole handler table, so the two replacements must come after it.
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilence;
  // Everything the decoder fills lives outside the setjmp frame so nothing is clobbered.
  Bitmap bmp;
  std::vector<std::uint8_t> row;
  // Set before the first libjpeg call, so that an error in any of them has somewhere to land; a
  // jump arrives here with a nonzero value.
  if (setjmp(err.jump)) {
    setError(error, std::string("JPEG: ") + err.message);
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxSide ||
      info.image_height > kMaxSide ||
      static_cast<long long>(info.image_width) * info.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    setError(error, "JPEG: picture size out of range");
    return std::nullopt;
  }
  // The copy loop reads three bytes a pixel, so grey pictures too must come out as RGB.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  bmp.width = static_cast<int>(info.output_width);
  bmp.height = static_cast<int>(info.output_height);
  bmp.rgba.resize(static_cast<std::size_t>(bmp.width) * bmp.height * 4);
  row.resize(static_cast<std::size_t>(bmp.width) * info.output_components);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, which moves output_scanline on.
    int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    std::uint8_t* out = bmp.pixel(0, y);
    for (int x = 0; x < bmp.width; ++x) {
      out[x * 4] = row[x * 3];
      out[x * 4 + 1] = row[x * 3 + 1];
      out[x * 4 + 2] = row[x * 3 + 2];
      // JPEG carries no alpha, so every pixel is opaque.
      out[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return bmp;
}

std::vector<std::uint8_t> ImageCodec::encodePng(const Bitmap& bitmap) {
  // libpng is given a bare pointer and cannot check its length, so a buffer shorter than the
  // stated size is turned away here.
  if (bitmap.isEmpty() || bitmap.rgba.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 4)
    return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this call only works out the size; the second call writes the bytes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.rgba.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

bool ImageCodec::writePng(const Bitmap& bitmap, const std::string& path) {
  auto bytes = encodePng(bitmap);
  if (bytes.empty()) return false;
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened also ends here as false, since writing to a failed stream does
  // nothing.
  return static_cast<bool>(f);
}

// An empty file gives an empty vector; nullopt means that the file could not be opened.
std::optional<std::vector<std::uint8_t>> ImageCodec::readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return bytes;
}

}  // namespace pb::engine
