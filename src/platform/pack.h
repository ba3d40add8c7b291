// Packs: a zip of data files laid over the shipped data folder, read whole and checked before
// the game sees any of it (entry count, names, claimed and inflated sizes), and the choice the
// programs' --data makes between a folder and a pack. Mounted, the pack's files are read in place
// of the folder's by every bounded read (file_bounds.h), so the game, the runner and the checker
// see the one overlay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_bounds.h"

namespace tess {

// A pack file as large as the biggest replay; what it inflates to is bounded on its own, entry
// by entry (the limit of the file's kind, file_bounds.h) and in all.
constexpr std::uint64_t PackFileLimit = ScriptFileLimit;
constexpr std::uint64_t PackInflatedLimit = std::uint64_t{64} << 20;
// Ten stages with a map, a tile sheet, a background and their music each, with room.
constexpr int MaxPackEntries = 256;
constexpr std::size_t MaxPackNameBytes = 200;
constexpr std::size_t MaxPackTitleBytes = 64;

struct PackFile {
  std::string name;  // "stage/stage03.dat": '/' between folders, relative to the data folder
  std::vector<unsigned char> bytes;
};

struct Pack {
  std::string title;   // pack.txt's Name=, else the zip's own name without ".zip"
  std::string author;  // pack.txt's Author=, may be empty
  std::string stages;  // pack.txt's Stages=, as written ("3,4")
  std::vector<PackFile> files;
  const PackFile* find(const std::string& name) const;
};

// Reads and checks a pack; false with one line on what is wrong with it in `why`.
bool readPack(const std::string& zipPath, Pack& pack, std::string& why);
// The same over a zip already in memory (the page's dropped or fetched pack); `label` names it.
bool readPackBytes(const std::vector<unsigned char>& zip, const std::string& label, Pack& pack, std::string& why);

// Why a name cannot be a pack's file name, or empty when it can.
std::string packNameFault(const std::string& name);
// pack.txt's fields into `pack`; false with the line at fault in `why`.
bool readPackInfo(const std::vector<unsigned char>& text, Pack& pack, std::string& why);

// Lays `pack` over `folder` for every later bounded read: a path under the folder that names one
// of the pack's files reads that file. nullptr lifts it. The pack must outlive the mount.
void mountPack(const std::string& folder, const Pack* pack);
const Pack* mountedPack();
// The pack's file that `path` names, if a pack is mounted and holds it.
const PackFile* packFileAt(const char* path);

// What the programs' --data names.
struct DataChoice {
  std::string root;  // the folder every data path is taken under
  bool packGiven = false;
  Pack pack;         // when packGiven: to be mounted over `root`, the shipped folder
  std::string title; // the pack's title, or a folder's pack.txt Name=; empty for plain data
};

// `given` empty: the shipped folder; a folder: that folder, whole; a file: a pack over the
// shipped folder. False with a one-line reason ("--data 'x' ...").
bool chooseData(const std::string& given, const std::string& shippedRoot, DataChoice& choice, std::string& why);

}  // namespace tess
