// Little-endian RIFF chunks by hand: the three the format needs, every other chunk skipped.
#include "runtime/record/WavFile.h"

#include <cstring>

namespace pb::runtime {

namespace {

// Shifting out byte by byte gives little-endian output on any host: 0x01020304 is written as 04 03
// 02 01.
void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// Does no bounds check; callers make sure four bytes exist at `at`. The unsigned char cast stops
// bytes of 0x80 and above from being sign-extended.
std::uint32_t getU32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  return v;
}

std::uint16_t getU16(const std::string& in, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                    (static_cast<unsigned char>(in[at + 1]) << 8));
}

struct Format {
  int channels = 0, rate = 0, bits = 0, tag = 0;
};

// `at` is the start of the chunk's body, which decodeWav has already found to lie inside the file.
// The 16 bytes required here cover the last field read, at offset 14.
bool readFormat(const std::string& in, std::size_t at, std::size_t size, Format& f, std::string& why) {
  if (size < 16) {
    why = "format chunk too short";
    return false;
  }
  f.tag = getU16(in, at);
  f.channels = getU16(in, at + 2);
  f.rate = static_cast<int>(getU32(in, at + 4));
  f.bits = getU16(in, at + 14);
  // WAVE_FORMAT_EXTENSIBLE carries PCM too; its sub-format is not checked further.
  if ((f.tag != 1 && f.tag != 0xfffe) || f.bits != 16 || f.channels < 1 || f.channels > 2 || f.rate < 8000 ||
      f.rate > 96000) {
    why = "not 16-bit PCM, mono or stereo, at 8 to 96 kHz";
    return false;
  }
  return true;
}

}  // namespace

std::string encodeWav(const PcmMono& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
  // sound.
  putU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  putU32(out, 16);
  putU16(out, 1);  // PCM
  putU16(out, 1);  // mono
  putU32(out, static_cast<std::uint32_t>(sound.rate));
  // Bytes per second, then bytes per frame: one channel of two bytes.
  putU32(out, static_cast<std::uint32_t>(sound.rate) * 2);
  putU16(out, 2);
  putU16(out, 16);
  out += "data";
  putU32(out, dataBytes);
  for (std::int16_t s : sound.samples) putU16(out, static_cast<std::uint16_t>(s));
  return out;
}

bool decodeWav(const std::string& in, PcmMono& out, std::string& why) {
  // Cleared first and filled only once the sound chunk is accepted, so a failed read leaves it
  // empty.
  out = {};
  if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) {
    why = "not a WAV file";
    return false;
  }
  Format format;
  bool haveFormat = false;
  std::size_t at = 12;
  // A chunk header takes 8 bytes; a shorter remainder ends the walk. This also stops it when the
  // padding step has moved one past the end.
  while (at + 8 <= in.size()) {
    const std::string id = in.substr(at, 4);
    std::size_t size = getU32(in, at + 4);
    at += 8;
    // A writer that never came back to fill in the data size leaves 0 or all ones there; such a
    // file is cut off, not trusted to its end.
    if (size > in.size() - at) {
      why = "the " + id + " chunk runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      if (!readFormat(in, at, size, format, why)) return false;
      haveFormat = true;
    } else if (id == "data") {
      // Channels and rate are needed to read the samples, so the format chunk has to come first.
      if (!haveFormat) {
        why = "sound before its format";
        return false;
      }
      // A partial frame at the end is dropped: 10 bytes of stereo make 2 frames of 4 bytes.
      const std::size_t frames = size / (2u * static_cast<std::size_t>(format.channels));
      if (frames == 0) {
        why = "no sound";
        return false;
      }
      out.rate = format.rate;
      out.samples.resize(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t p = at + i * 2u * static_cast<std::size_t>(format.channels);
        // Summed as int so that two loud channels do not overflow: 30000 and 20000 give 25000.
        int sum = static_cast<std::int16_t>(getU16(in, p));
        if (format.channels == 2) sum = (sum + static_cast<std::int16_t>(getU16(in, p + 2))) / 2;
        out.samples[i] = static_cast<std::int16_t>(sum);
      }
      // The first sound chunk ends the read; whatever follows it is not examined.
      return true;
    }
    // A chunk of 5 bytes advances by 6; without the pad byte the next header would be read one
    // byte early.
    at += size + (size & 1);  // chunks are padded to an even length
  }
  why = haveFormat ? "no sound chunk" : "no format chunk";
  return false;
}

}  // namespace pb::runtime
