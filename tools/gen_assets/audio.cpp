// The stage music and the cursor blip. The music is a score in code (melody, arpeggio,
// bass and drums over a 20-bar form in A minor at 150 beats a minute, 32 s) rendered by a
// small synthesiser into one loop; notes and echoes that run past the end wrap round to
// the start, so the loop joins without a seam. lame turns the WAV into the MP3.
#include "audio.h"

#include "canvas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gen {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Bpm = 150;
constexpr int StepsPerBar = 16;
constexpr int Bars = 20;
constexpr double StepSeconds = 60.0 / Bpm / 4.0;
constexpr int StepSamples = static_cast<int>(SampleRate * StepSeconds);  // 4410
constexpr int LoopSamples = StepSamples * StepsPerBar * Bars;
constexpr double MusicPeak = 0.70;  // about -3 dBFS, headroom for the encoder

double midiFreq(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// "A4", "C#5", "Bb3" to a MIDI note number; "r" (a rest) gives -1.
int parseNote(const std::string& s) {
  if (s == "r") return -1;
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = base[s[0] - 'A'];
  std::size_t i = 1;
  if (i < s.size() && s[i] == '#') { ++n; ++i; }
  else if (i < s.size() && s[i] == 'b') { --n; ++i; }
  const int octave = std::atoi(s.c_str() + i);
  return n + (octave + 1) * 12;
}

struct Note {
  int step;      // start, in sixteenths from the top of the loop
  int length;    // in sixteenths
  int midi;
};

// The melody, bar by bar: "note:sixteenths" tokens, sixteen sixteenths a bar.
const char* const Melody[Bars] = {
    "E5:4 A5:4 G5:2 E5:2 C5:4",      "D5:2 C5:2 A4:4 C5:4 F5:4",     "E5:6 G5:2 E5:4 D5:4",
    "D5:2 E5:2 D5:2 B4:2 G4:8",      "E5:4 A5:4 B5:2 C6:2 B5:4",     "A5:4 F5:4 A5:2 G5:2 F5:4",
    "G5:4 D5:4 G5:2 F5:2 D5:4",      "E5:6 D5:2 C5:2 B4:2 G#4:4",    "C6:4 A5:4 F5:4 A5:4",
    "B5:4 G5:4 D5:4 G5:4",           "B5:6 A5:2 G5:4 E5:4",          "A5:8 r:2 E5:2 A5:2 B5:2",
    "C6:6 B5:2 A5:4 C6:4",           "D6:6 C6:2 B5:4 G5:4",          "E6:4 D6:2 C6:2 G5:4 E5:4",
    "G#5:4 B5:4 E6:8",               "F5:4 E5:2 D5:2 A4:4 D5:4",     "E5:4 G#5:4 B5:4 E5:4",
    "C6:4 B5:2 A5:2 E5:4 C5:4",      "B4:4 D5:2 E5:2 G#5:4 B5:4",
};

// One chord a bar: root (MIDI, bass octave) and the chord's tones for the arpeggio.
struct Chord {
  int root;
  int tones[3];
};
const Chord Am{45, {57, 60, 64}}, F{41, {53, 57, 60}}, C{48, {55, 60, 64}}, G{43, {55, 59, 62}},
    E{40, {56, 59, 64}}, Em{40, {55, 59, 64}}, Dm{38, {57, 62, 65}};
const Chord Chords[Bars] = {Am, F, C, G, Am, F, G, E, F, G, Em, Am, F, G, C, E, Dm, E, Am, E};

std::vector<Note> melodyNotes() {
  std::vector<Note> notes;
  for (int bar = 0; bar < Bars; ++bar) {
    std::istringstream in(Melody[bar]);
    std::string tok;
    int step = bar * StepsPerBar;
    while (in >> tok) {
      const auto colon = tok.find(':');
      const int len = std::atoi(tok.c_str() + colon + 1);
      const int midi = parseNote(tok.substr(0, colon));
      if (midi >= 0) notes.push_back({step, len, midi});
      step += len;
    }
  }
  return notes;
}

// Stereo float mix that wraps round the loop.
struct Mix {
  std::vector<float> left, right;
  Mix() : left(LoopSamples, 0.0f), right(LoopSamples, 0.0f) {}
  void add(long i, double v, double pan) {  // pan -1 left .. +1 right
    const std::size_t k = static_cast<std::size_t>(((i % LoopSamples) + LoopSamples) % LoopSamples);
    left[k] += static_cast<float>(v * std::sqrt(0.5 * (1.0 - pan)));
    right[k] += static_cast<float>(v * std::sqrt(0.5 * (1.0 + pan)));
  }
};

// Band-limited step correction for the pulse oscillators.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double pulse(double phase, double dt, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  v += polyBlep(phase, dt);
  double p2 = phase - duty;
  if (p2 < 0) p2 += 1.0;
  v -= polyBlep(p2, dt);
  return v - (2.0 * duty - 1.0);  // without the pulse's own offset
}

// Attack, decay to sustain, release after the gate closes.
double envelope(double t, double gate, double attack, double decay, double sustain, double release) {
  double level;
  if (t < attack) level = t / attack;
  else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
  else level = sustain;
  if (t > gate) {
    const double held = gate < attack ? gate / attack : (gate < attack + decay ? 1.0 - (1.0 - sustain) * (gate - attack) / decay : sustain);
    level = held * std::max(0.0, 1.0 - (t - gate) / release);
  }
  return level;
}

void renderLead(std::vector<float>& dry) {
  for (const Note& n : melodyNotes()) {
    const double f = midiFreq(n.midi), dt = f / SampleRate;
    const double gate = n.length * StepSeconds * 0.92, release = 0.07;
    const long start = static_cast<long>(n.step) * StepSamples;
    const long count = static_cast<long>((gate + release) * SampleRate);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / SampleRate;
      const double vib = t > 0.18 ? 1.0 + 0.004 * std::sin(2 * Pi * 5.5 * (t - 0.18)) : 1.0;
      phase += dt * vib;
      if (phase >= 1.0) phase -= 1.0;
      const double v = pulse(phase, dt * vib, 0.25) * envelope(t, gate, 0.006, 0.09, 0.72, release);
      dry[static_cast<std::size_t>((start + i) % LoopSamples)] += static_cast<float>(0.22 * v);
    }
  }
}

void renderArpeggio(Mix& mix) {
  static const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
  for (int bar = 8; bar < Bars; ++bar) {  // the arpeggio joins for the second half
    const Chord& ch = Chords[bar];
    for (int s = 0; s < StepsPerBar; ++s) {
      const int idx = order[s % 8];
      const int midi = idx == 3 ? ch.tones[0] + 12 : ch.tones[idx];
      const double f = midiFreq(midi + 12), dt = f / SampleRate;
      const double gate = StepSeconds * 0.55;
      const long start = static_cast<long>(bar * StepsPerBar + s) * StepSamples;
      double phase = 0.0;
      for (long i = 0; i < static_cast<long>((gate + 0.03) * SampleRate); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        const double v = pulse(phase, dt, 0.125) * envelope(t, gate, 0.002, 0.05, 0.5, 0.03);
        mix.add(start + i, 0.07 * v, 0.45);
      }
    }
  }
}

void renderBass(Mix& mix) {
  // eighth notes: root, root, octave, root, fifth, root, octave, fifth
  static const int pattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};
  for (int bar = 0; bar < Bars; ++bar) {
    for (int e = 0; e < 8; ++e) {
      const int midi = Chords[bar].root + pattern[e];
      const double f = midiFreq(midi), dt = f / SampleRate;
      const double gate = 2 * StepSeconds * 0.8;
      const long start = static_cast<long>(bar * StepsPerBar + e * 2) * StepSamples;
      double phase = 0.0;
      for (long i = 0; i < static_cast<long>((gate + 0.04) * SampleRate); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        const double tri = 1.0 - 4.0 * std::fabs(phase - 0.5);
        const double sq = pulse(phase, dt, 0.5);
        const double v = (0.8 * tri + 0.22 * sq) * envelope(t, gate, 0.003, 0.12, 0.65, 0.04);
        mix.add(start + i, 0.30 * v, 0.0);
      }
    }
  }
}

struct Noise {
  Rng rng{0xC0FFEEu};
  double next() { return rng.unit() * 2.0 - 1.0; }
};

void kick(Mix& mix, long start) {
  double phase = 0.0;
  for (long i = 0; i < static_cast<long>(0.3 * SampleRate); ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    const double f = 45.0 + 110.0 * std::exp(-t / 0.035);
    phase += f / SampleRate;
    const double v = std::sin(2 * Pi * phase) * std::exp(-t / 0.11);
    mix.add(start + i, 0.55 * v, 0.0);
  }
}

void snare(Mix& mix, long start, Noise& noise, double gain) {
  double prev = 0.0, phase = 0.0;
  for (long i = 0; i < static_cast<long>(0.22 * SampleRate); ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    const double n = noise.next();
    const double hp = n - prev;  // brighten the noise
    prev = n;
    phase += 185.0 / SampleRate;
    const double v = 0.55 * hp * std::exp(-t / 0.06) + 0.5 * std::sin(2 * Pi * phase) * std::exp(-t / 0.03);
    mix.add(start + i, gain * 0.32 * v, -0.1);
  }
}

void hat(Mix& mix, long start, Noise& noise, double decay, double gain) {
  double p1 = 0.0, p2 = 0.0;
  for (long i = 0; i < static_cast<long>(decay * 6 * SampleRate); ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    const double n = noise.next();
    const double hp = n - 2 * p1 + p2;
    p2 = p1;
    p1 = n;
    mix.add(start + i, gain * 0.07 * hp * std::exp(-t / decay), 0.3);
  }
}

void renderDrums(Mix& mix) {
  Noise noise;
  for (int bar = 0; bar < Bars; ++bar) {
    const bool fill = bar == 7 || bar == 15 || bar == 19;
    for (int s = 0; s < StepsPerBar; ++s) {
      const long at = static_cast<long>(bar * StepsPerBar + s) * StepSamples;
      if (s == 0 || s == 6 || s == 8 || (s == 14 && !fill)) kick(mix, at);
      if (s == 4 || s == 12) snare(mix, at, noise, 1.0);
      if (fill && (s == 13 || s == 14 || s == 15)) snare(mix, at, noise, 0.55 + 0.15 * (s - 13));
      if (s % 2 == 0) hat(mix, at, noise, s == 14 ? 0.07 : 0.018, s % 4 == 2 ? 1.0 : 0.6);
      if (s == 0 && (bar == 0 || bar == 8 || bar == 16)) hat(mix, at, noise, 0.35, 1.3);  // crash
    }
  }
}

void putLe(std::string& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::vector<std::int16_t> renderStageMusic() {
  Mix mix;
  // the lead, with an echo a dotted eighth later on the other side
  std::vector<float> lead(LoopSamples, 0.0f);
  renderLead(lead);
  const int delay = StepSamples * 3;
  std::vector<float> echo(LoopSamples, 0.0f);
  for (int pass = 0; pass < 2; ++pass)  // the second pass sees the wrapped tail of the first
    for (int i = 0; i < LoopSamples; ++i) {
      const int j = (i - delay + LoopSamples) % LoopSamples;
      echo[i] = lead[j] * 0.3f + echo[j] * 0.35f;
    }
  for (int i = 0; i < LoopSamples; ++i) {
    mix.add(i, lead[i], -0.2);
    mix.add(i, echo[i], 0.5);
  }
  renderArpeggio(mix);
  renderBass(mix);
  renderDrums(mix);
  float peak = 0.0f;
  for (int i = 0; i < LoopSamples; ++i) peak = std::max(peak, std::max(std::fabs(mix.left[i]), std::fabs(mix.right[i])));
  const double scale = peak > 0 ? MusicPeak / peak : 1.0;
  std::vector<std::int16_t> out(static_cast<std::size_t>(LoopSamples) * 2);
  for (int i = 0; i < LoopSamples; ++i) {
    out[2 * i] = static_cast<std::int16_t>(std::lround(mix.left[i] * scale * 32767.0));
    out[2 * i + 1] = static_cast<std::int16_t>(std::lround(mix.right[i] * scale * 32767.0));
  }
  return out;
}

std::vector<std::int16_t> renderCursorBlip() {
  // two rising square chirps, 75 ms in all
  const int n = static_cast<int>(0.075 * SampleRate);
  std::vector<std::int16_t> out(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    const double f = t < 0.03 ? 1318.5 : 1760.0, dt = f / SampleRate;
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    const double env = std::exp(-(t < 0.03 ? t : t - 0.03) / 0.02) * std::min(1.0, (n - i) / 200.0) * std::min(1.0, i / 40.0);
    out[i] = static_cast<std::int16_t>(std::lround(0.4 * pulse(phase, dt, 0.5) * env * 32767.0));
  }
  return out;
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int channels) {
  std::string b = "RIFF";
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  putLe(b, 36 + dataBytes, 4);
  b += "WAVEfmt ";
  putLe(b, 16, 4);
  putLe(b, 1, 2);  // PCM
  putLe(b, static_cast<std::uint32_t>(channels), 2);
  putLe(b, SampleRate, 4);
  putLe(b, static_cast<std::uint32_t>(SampleRate * channels * 2), 4);
  putLe(b, static_cast<std::uint32_t>(channels * 2), 2);
  putLe(b, 16, 2);
  b += "data";
  putLe(b, dataBytes, 4);
  for (std::int16_t s : samples) putLe(b, static_cast<std::uint16_t>(s), 2);
  std::ofstream out(path, std::ios::binary);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

bool encodeMp3(const std::string& wavPath, const std::string& mp3Path) {
  // Fixed options: 160 kbit/s constant bit rate, joint stereo, no replay-gain scan, no tags.
  const std::string cmd = "lame --quiet --noreplaygain -m j -b 160 --cbr -q 2 '" + wavPath + "' '" + mp3Path + "'";
  return std::system(cmd.c_str()) == 0;
}

}  // namespace gen
