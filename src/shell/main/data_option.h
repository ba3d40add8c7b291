// The --data option both programs take: the data folder to play, whole, or a pack (a zip of data
// files) laid over the shipped folder (platform/pack.h).
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "platform/pack.h"

namespace tess {

inline void addDataOption(CLI::App& app, std::string& given) {
  app.add_option("--data", given,
                 "play this data: a folder holding media/, sound/, chara/ and stage/, or a pack (a .zip of data "
                 "files) over the shipped data (default: data/ beside the program, else ../share/tessera beside "
                 "it, else the installed data folder)")
      ->option_text("DIR|PACK.zip");
}

// The data a program plays, a value its `main` (or the page's run) owns: a pack opened into it
// stays mounted over the shipped folder for as long as it lives, and is lifted with it.
struct MountedData : DataChoice {
  MountedData() = default;
  MountedData(const MountedData&) = delete;
  MountedData& operator=(const MountedData&) = delete;
  ~MountedData() {
    if (mountedPack() == &pack) mountPack("", nullptr);
  }
};

// The data --data names (or the shipped folder), with a pack mounted over the shipped folder
// while `data` lives. False with a one-line reason.
inline bool openData(const std::string& given, const std::string& shippedRoot, MountedData& data, std::string& why) {
  if (!chooseData(given, shippedRoot, data, why)) return false;
  mountPack(data.root, data.packGiven ? &data.pack : nullptr);
  return true;
}

}  // namespace tess
