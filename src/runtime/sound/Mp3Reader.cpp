// MP3 decoding through libmpg123, forced to float output so every rate and layout reads alike.
#include "runtime/sound/Mp3Reader.h"

#include <mpg123.h>

#include <memory>
#include <mutex>
#include <string>

#include "runtime/sound/MemoryStream.h"
#include "runtime/sound/ReaderLimits.h"

namespace pb::runtime {
namespace {

// Decodes MP3 bytes held in memory into float samples. read() wraps the bytes in a MemoryStream,
// openHandle() gives mpg123 the two callbacks that read and seek in it, and read() then pulls
// chunks until the stream is done, fails, changes format or grows too long. The handle is closed
// and deleted on every return path by this deleter.
struct HandleCloser {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

mpg123_ssize_t readStream(void* stream, void* out, size_t count) {
  return static_cast<mpg123_ssize_t>(static_cast<MemoryStream*>(stream)->read(out, count));
}

off_t seekStream(void* stream, off_t offset, int whence) {
  return static_cast<off_t>(static_cast<MemoryStream*>(stream)->seek(offset, whence));
}

Handle openHandle(MemoryStream& stream, std::string& error) {
  static std::once_flag once;
  // Decodes may run on several worker threads; call_once lets one initialise the library while the
  // others wait.
  std::call_once(once, [] { mpg123_init(); });
  int err = MPG123_OK;
  Handle h(mpg123_new(nullptr, &err));
  if (!h) {
    error = std::string("mpg123: ") + mpg123_plain_strerror(err);
    return nullptr;
  }
  mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Clears the default output formats so that only 32-bit float remains allowed, at each rate the
  // library supports; read() relies on this when it treats the decoded bytes as floats.
  mpg123_format_none(h.get());
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i)
    mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  // The callbacks must be in place before the handle is opened on the stream. No cleanup callback
  // is given, since the stream belongs to the caller.
  if (mpg123_replace_reader_handle(h.get(), readStream, seekStream, nullptr) != MPG123_OK ||
      mpg123_open_handle(h.get(), &stream) != MPG123_OK) {
    error = std::string("cannot open: ") + mpg123_strerror(h.get());
    return nullptr;
  }
  return h;
}

}  // namespace

PcmAudio Mp3Reader::read(std::string_view bytes) {
  std::string error;
  // Declared before the handle, which keeps a pointer to it, so it is destroyed after the handle
  // is closed.
  MemoryStream stream{bytes};
  Handle h = openHandle(stream, error);
  if (!h) return PcmAudio::failure(error);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
    return PcmAudio::failure("not an MP3 stream");
  if (rate < ReaderLimits::kMinRate || rate > ReaderLimits::kMaxRate || channels < 1 || channels > 2)
    return PcmAudio::failure("unsupported MP3 format");
  PcmAudio pcm;
  pcm.rate = static_cast<int>(rate);
  pcm.channels = channels;
  // At 44.1 kHz stereo this comes to 44100 * 2 * 600 = 52,920,000 samples.
  const std::size_t maxSamples = ReaderLimits::maxSamples(pcm.rate, channels);
  std::vector<unsigned char> chunk(64 * 1024);
  for (;;) {
    std::size_t done = 0;
    int rc = mpg123_read(h.get(), chunk.data(), chunk.size(), &done);
    const float* f = reinterpret_cast<const float*>(chunk.data());
    // done counts bytes, so a full 65,536-byte chunk holds 16,384 samples.
    std::size_t count = done / sizeof(float);
    // Decoding stops at the limit instead of holding an arbitrarily long stream.
    if (pcm.samples.size() + count > maxSamples)
      return PcmAudio::failure("longer than " + std::to_string(ReaderLimits::kMaxSeconds) + " seconds");
    // Appended before rc is examined, so samples delivered together with the end-of-stream result
    // are kept.
    pcm.samples.insert(pcm.samples.end(), f, f + count);
    if (rc == MPG123_DONE) break;
    // A format change mid-stream would reinterpret the samples; such files are refused.
    if (rc == MPG123_NEW_FORMAT) return PcmAudio::failure("format changes inside the stream");
    if (rc != MPG123_OK)
      return PcmAudio::failure(std::string("decoding failed: ") + mpg123_strerror(h.get()));
  }
  if (pcm.samples.empty()) return PcmAudio::failure("no audio in the file");
  return pcm;
}

}  // namespace pb::runtime
