// The generator's sounds: the stage music (synthesised from a score, encoded with lame)
// and the menu cursor blip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

constexpr int SampleRate = 44100;

// Interleaved stereo 16-bit samples of one seamless loop of the stage music.
std::vector<std::int16_t> renderStageMusic();
// Mono 16-bit samples of the cursor blip.
std::vector<std::int16_t> renderCursorBlip();

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int channels);
// Encodes a WAV file to MP3 with fixed options; false when lame is missing or fails.
bool encodeMp3(const std::string& wavPath, const std::string& mp3Path);

}  // namespace gen
