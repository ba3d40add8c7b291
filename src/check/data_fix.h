// `tessera-sim --check --fix`: mends what the checker finds in a data folder's text files and
// can mend without a choice to make: LF line ends to CR LF, a missing CR LF after the last
// line, and UTF-8 text to Shift-JIS (CP932) where every character has a code.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tess {

// What --fix did to one file: its name in the data folder ("chara/chara.dat"), what it mended
// and what it left as it was, each a short clause; the copy of the file as it was, when mended.
struct FileFix {
  std::string file;
  std::vector<std::string> mended, left;
  std::string original;  // "chara/chara.dat.orig", empty when nothing was written
  bool written = false;
};

// The mended bytes of one text file and what was mended (`encoding`: the file may hold text in
// Shift-JIS, so UTF-8 is converted; else only its line ends are looked at).
struct MendedText {
  std::string bytes;
  std::vector<std::string> mended, left;
};
MendedText mendText(const std::string& bytes, bool encoding);

// Mends every text file the game reads in the folder, each written through a temporary file
// and a rename after a copy of it as it was (FILE.orig, or FILE-2.orig, ... when that is taken).
std::vector<FileFix> fixDataFolder(const std::string& dataRoot);

// Mends, prints what it mended and what it could not, then checks the folder as --check does;
// returns the exit code: 1 when a file could not be written or an error remains, else 0.
int runDataFix(const std::string& dataRoot, std::FILE* out);

}  // namespace tess
