// How long a sound file can play at most, worked out from its bytes before it is decoded, and
// the bound on it. Sounds are WAV or MP3; the decoder turns them into 44.1 kHz stereo, so the
// playing time bounds the memory the decoded sound takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tess {

// Ten minutes decode to 106 MB; stage music rarely runs past five.
constexpr double SoundSecondsLimit = 600.0;
// The decoded bytes of that time at the mixer's 44.1 kHz, 16-bit stereo: the most a decode may
// give, whatever slipped past the header.
constexpr std::uint64_t DecodedSoundLimit = 600ull * 44100 * 2 * 2;

enum class SoundFormat { Unknown, Wav, Mp3 };

struct SoundHeader {
  SoundFormat format = SoundFormat::Unknown;
  double seconds = 0;  // an upper bound on the playing time
  std::string fault;   // what is wrong with the header, "" when nothing
  bool overclaims = false;  // a length in it is more than the file holds
};

// The kind is told as the sound library tells it: "RIFF" and "WAVE" for WAV; an ID3 tag or an
// MPEG layer III frame header at the start for MP3; anything else is Unknown (the library would
// play it as a tracker module). WAV: the chunks are walked (an odd one is followed by a pad
// byte) and none may claim more bytes than follow it, there is one 'fmt ' chunk, and the time is
// that of the first data chunk. MP3: every place after a well-formed ID3 tag (from the first
// byte when the tag is malformed) where a frame header could start counts as a frame, so no
// decoder can find more; the bound can run up to about twice the true length when the data
// holds many 0xFF bytes, which the limit leaves room for.
SoundHeader readSoundHeader(const unsigned char* bytes, std::size_t size);

// "" when the sound may be decoded, else why not.
std::string soundRefusal(const SoundHeader& header);

}  // namespace tess
