// Sound headers: the RIFF chunks of a WAV file, the MPEG audio frame headers of an MP3 file.
#include "platform/sound_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tess {
namespace {

std::uint32_t littleEndian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

bool tagIs(const unsigned char* p, const char* tag) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

void readWav(const unsigned char* b, std::size_t size, SoundHeader& h) {
  if (littleEndian(b + 4, 4) > size - 8 + 1) {  // one pad byte short is common and harmless
    h.overclaims = true;
    h.fault = "its RIFF header claims " + std::to_string(littleEndian(b + 4, 4)) + " bytes, but the file holds " +
              std::to_string(size - 8);
    return;
  }
  std::uint32_t channels = 0, rate = 0, bits = 0;
  int formats = 0;
  bool data = false;
  std::size_t p = 12;
  while (p + 8 <= size) {
    const std::uint64_t length = littleEndian(b + p + 4, 4);
    const std::uint64_t left = size - (p + 8);
    if (length > left) {
      if (data) break;  // past the samples, only a second 'fmt ' chunk matters
      char tag[5] = {static_cast<char>(b[p]), static_cast<char>(b[p + 1]), static_cast<char>(b[p + 2]),
                     static_cast<char>(b[p + 3]), '\0'};
      for (char& c : tag)
        if (c != '\0' && (c < 0x20 || c > 0x7E)) c = '?';
      h.overclaims = true;
      h.fault = std::string("its '") + tag + "' chunk claims " + std::to_string(length) + " bytes, but only " +
                std::to_string(left) + " follow";
      return;
    }
    if (tagIs(b + p, "fmt ")) {
      // The decoder takes the first 'fmt ' chunk; a second one would make this check read another.
      if (++formats > 1) {
        h.fault = "it has more than one 'fmt ' chunk";
        return;
      }
      if (length >= 16) {
        channels = littleEndian(b + p + 10, 2);
        rate = littleEndian(b + p + 12, 4);
        bits = littleEndian(b + p + 22, 2);
      }
    } else if (tagIs(b + p, "data") && !data) {
      if (formats == 0 || channels == 0 || rate == 0) {
        h.fault = "its data chunk comes before a usable 'fmt ' chunk";
        return;
      }
      // The fewest bits a sample can take (4, ADPCM) give the longest time the data can hold.
      const double sampleBits = bits >= 4 ? bits : 4;
      h.seconds = static_cast<double>(length) * 8.0 / (sampleBits * channels) / rate;
      data = true;
    }
    // Chunks keep to even offsets: an odd length is followed by a pad byte.
    p += 8 + static_cast<std::size_t>(length) + (length & 1);
  }
  if (!data) h.fault = "it has no data chunk";
}

// The samples one frame holds and its sample rate, or 0 when `p` holds no MPEG audio frame header.
int frameAt(const unsigned char* p, int& rate) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
  const int version = (p[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
  const int layer = (p[1] >> 1) & 3;    // 0: reserved, 1: III, 2: II, 3: I
  const int bitrate = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  if (version == 1 || layer == 0 || bitrate == 15 || rateIndex == 3) return 0;
  static const int rates[3] = {44100, 48000, 32000};
  rate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  if (layer == 3) return 384;
  if (layer == 2 || version == 3) return 1152;
  return 576;  // layer III of MPEG 2 and 2.5
}

// An ID3v2 tag the decoder skips: version bytes below 0xFF, a sync-safe size (no byte with its
// top bit set) and a tag that ends inside the file. The decoder reads any other tag as frames.
bool skippedTag(const unsigned char* b, std::size_t size, std::size_t& end) {
  if (size < 10 || b[0] != 'I' || b[1] != 'D' || b[2] != '3') return false;
  if (b[3] == 0xFF || b[4] == 0xFF || b[6] >= 0x80 || b[7] >= 0x80 || b[8] >= 0x80 || b[9] >= 0x80) return false;
  const std::uint64_t tag = (static_cast<std::uint64_t>(b[6]) << 21) | (b[7] << 14) | (b[8] << 7) | b[9];
  if (10 + tag >= size) return false;
  end = static_cast<std::size_t>(10 + tag);
  return true;
}

void readMp3(const unsigned char* b, std::size_t size, SoundHeader& h) {
  std::size_t p = 0;
  // A well-formed tag is skipped as the decoder skips it; a malformed one hides nothing, as the
  // frames are then counted from the first byte.
  if (!skippedTag(b, size, p)) p = 0;
  double seconds = 0;
  int frames = 0;
  for (; p + 4 <= size; ++p) {
    int rate = 0;
    const int samples = frameAt(b + p, rate);
    if (samples == 0) continue;
    seconds += static_cast<double>(samples) / rate;
    ++frames;
  }
  if (frames == 0) h.fault = "it holds no MPEG audio frame";
  h.seconds = seconds;
}

}  // namespace

SoundHeader readSoundHeader(const unsigned char* bytes, std::size_t size) {
  SoundHeader h;
  if (bytes == nullptr) return h;
  if (size >= 12 && tagIs(bytes, "RIFF") && tagIs(bytes + 8, "WAVE")) {
    h.format = SoundFormat::Wav;
    readWav(bytes, size, h);
    return h;
  }
  // The sound library takes a file for MP3 by these bytes alone (a tag, or a layer III frame
  // header), and anything it does not know for another kind for a tracker module, which no
  // header of ours can bound: such a file is refused as no sound of the game's.
  const bool tag = size >= 3 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
  const bool layer3 = size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE6) == 0xE2;
  if (size >= 12 && (tag || layer3)) {
    h.format = SoundFormat::Mp3;
    readMp3(bytes, size, h);
  }
  return h;
}

std::string soundRefusal(const SoundHeader& header) {
  if (header.format == SoundFormat::Unknown) return "not a WAV or MP3 file";
  if (!header.fault.empty()) return header.fault;
  if (header.seconds > SoundSecondsLimit) {
    char text[160];
    std::snprintf(text, sizeof text, "it can play for up to %.0f seconds, more than the %.0f allowed", header.seconds,
                  SoundSecondsLimit);
    return text;
  }
  return "";
}

}  // namespace tess
