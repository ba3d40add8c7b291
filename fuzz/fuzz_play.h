// Shared by the fuzz targets: the whole game on the shipped data files, kept in memory, with one
// file replaced by the fuzzer's bytes; a fixed set of keys takes it from the title into play,
// walks, jumps, attacks, throws and casts, then stands the hero on the door and plays on.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording/recording_backend.h"
#include "core/pad_bits.h"
#include "shell/game.h"
#include "shell/world.h"

namespace fuzzplay {

// Title "Start", three magics, "OK", then play. The door comes after these.
inline std::vector<int> standardKeys() {
  using namespace tess;
  std::vector<int> k;
  auto hold = [&](int passes, int word) { k.insert(k.end(), static_cast<std::size_t>(passes), word); };
  hold(3, 0);
  for (int word : {PadButton1, PadButton1, PadButton1, PadButton1, PadUp, PadButton1}) {
    hold(1, word);
    hold(1, 0);
  }
  hold(24, PadRight);
  hold(4, PadRight | PadUp);
  hold(6, PadRight | PadButton1);
  hold(1, PadButton2);
  hold(4, 0);
  for (int magic : {PadButton1, PadButton2, PadButton3}) {
    hold(1, PadMagic | magic);
    hold(2, 0);
  }
  hold(10, PadLeft);
  hold(3, PadLeft | PadUp);
  hold(1, PadLeft | PadButton2);
  hold(2, PadDown);
  return k;
}
constexpr int PassesBeforeDoor = 90;
constexpr int PassesAfterDoor = 40;

inline const std::map<std::string, std::string>& shippedFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> f;
    for (const char* path : {"chara\\chara.dat", "stage\\event.dat", "stage\\stage01.dat", "stage\\stage0102.dat",
                             "stage\\stage01pass.dat", "stage\\stages.dat", "stage\\stage03.dat"}) {
      std::string file = std::string(TESSERA_FUZZ_DATA "/") + path;
      for (char& c : file)
        if (c == '\\') c = '/';
      std::ostringstream s;
      s << std::ifstream(file, std::ios::binary).rdbuf();
      f[path] = s.str();
    }
    return f;
  }();
  return files;
}

// Plays the game with `keys` (the standard ones when empty) and, when `path` is given, that
// file's bytes replaced by `bytes`. In play, the hero is put on the first event of his stage.
inline void play(const char* path, const std::string& bytes, const std::vector<int>& keys = {}) {
  tess::RecordingBackend fake;  // a fresh one per input, so nothing piles up between runs
  fake.recording = false;
  fake.dataRoot = TESSERA_FUZZ_DATA;
  fake.files = shippedFiles();
  if (path) fake.files[path] = bytes;
  fake.padWords = keys.empty() ? standardKeys() : keys;
  fake.padWords.push_back(tess::PadRight);
  tess::installBackend(&fake);
  const auto own = std::make_unique<tess::World>();  // a fresh world per input
  tess::World& world = *own;
  tess::GameOptions options;
  options.fixedSeed = true;
  if (tess::startUpGame(options, world) == 0) {
    const int passes = static_cast<int>(fake.padWords.size()) + PassesAfterDoor;
    for (int pass = 0; pass < passes; ++pass) {
      if (pass == PassesBeforeDoor && world.GameState == tess::StatePlay &&
          tess::eventsInUse(world.currentStage) > 0) {
        const tess::EventRecord& door = world.currentStage.Events[0];
        tess::Chara& hero = tess::player(world);
        hero.X = static_cast<float>((static_cast<double>(door.Left) + door.Right) / 2);
        hero.Y = static_cast<float>((static_cast<double>(door.Top) + door.Bottom) / 2);
      }
      if (!tess::runMainLoopPass(world)) break;
    }
    tess::shutDownGame();
  }
  tess::installBackend(nullptr);
}

}  // namespace fuzzplay
