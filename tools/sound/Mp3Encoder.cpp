// MP3 encoding through libmp3lame.
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace pb::sound {

namespace {
// Feeds float samples to LAME in chunks and gathers the MP3 bytes: settings first, then the
// chunks, the flush, and last the info tag over the start of the stream. The encoder handle is
// owned by a unique_ptr with this deleter, so every return closes it, and a failure discards the
// bytes made so far.
struct LameCloser {
  void operator()(lame_global_flags* gf) const { lame_close(gf); }
};
}  // namespace

std::vector<unsigned char> Mp3Encoder::encode(const AudioBuffer& sound, std::string& error) const {
  std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
  if (!gf) {
    error = "lame_init failed";
    return {};
  }
  lame_set_num_channels(gf.get(), sound.channels);
  lame_set_in_samplerate(gf.get(), sound.rate);
  // Left unset, LAME may choose a lower output rate to suit the bit rate.
  lame_set_out_samplerate(gf.get(), sound.rate);
  lame_set_mode(gf.get(), sound.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_VBR(gf.get(), vbr_off);
  lame_set_brate(gf.get(), _kbps);
  lame_set_quality(gf.get(), 5);
  // The info frame carries encoder delay and padding; without it every decoder adds silence.
  lame_set_bWriteVbrTag(gf.get(), 1);
  if (lame_init_params(gf.get()) < 0) {
    error = "lame rejected the encoder settings";
    return {};
  }

  std::vector<unsigned char> out;
  const size_t frames = sound.frames();
  const size_t chunk = 8192;
  // LAME's worst case for one call is 1.25 bytes a sample plus 7200, here 17440; a larger chunk
  // needs a larger buffer.
  std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
  std::vector<float> mono;
  for (size_t pos = 0; pos < frames; pos += chunk) {
    const int n = static_cast<int>(std::min(chunk, frames - pos));
    // pos counts frames, so in stereo frame 8192 starts at float 16384.
    const float* pcm = sound.samples.data() + pos * static_cast<size_t>(sound.channels);
    int written = sound.channels == 1 ? lame_encode_buffer_ieee_float(gf.get(), pcm, nullptr, n, buf.data(),
                                                                      static_cast<int>(buf.size()))
                                      : lame_encode_buffer_interleaved_ieee_float(
                                            gf.get(), pcm, n, buf.data(), static_cast<int>(buf.size()));
    // Zero is normal: LAME holds samples back until it can finish a frame.
    if (written < 0) {
      error = "lame encoding failed (" + std::to_string(written) + ")";
      return {};
    }
    out.insert(out.end(), buf.begin(), buf.begin() + written);
  }
  const int tail = lame_encode_flush(gf.get(), buf.data(), static_cast<int>(buf.size()));
  if (tail < 0) {
    error = "lame flush failed";
    return {};
  }
  out.insert(out.end(), buf.begin(), buf.begin() + tail);

  // The first frame of the stream was reserved for the info tag; fill it in now that the
  // totals are known.
  unsigned char tag[2880];
  const size_t tagSize = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
  if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
  return out;
}

}  // namespace pb::sound
