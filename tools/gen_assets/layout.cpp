// Reads the stage layouts kept as text grids and turns them into map rows.
#include "layout.h"

#include <fstream>

namespace gen {

// Checks a text grid line by line and then turns each accepted row into tile digits, with
// readLayout as the only place that rejects stray characters, since the switch here maps anything
// unknown to 0.
int tileOfLayoutChar(char c) {
  switch (c) {
    case '#': return 1;
    case '^': return 2;
    case '~': return 3;
    default: return 0;
  }
}

bool readLayout(const std::string& path, std::vector<std::string>& rows, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  rows.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Notes are skipped but blank lines are kept as rows, which mapRow later turns into 400 tiles
    // of rock.
    if (!line.empty() && line[0] == ';') continue;
    for (char c : line) {
      if (c != '.' && c != '#' && c != '^' && c != '~') {
        error = path + ": unexpected character '" + std::string(1, c) + "' in row " + std::to_string(rows.size());
        return false;
      }
    }
    if (static_cast<int>(line.size()) > MapColumns) {
      error = path + ": row " + std::to_string(rows.size()) + " is wider than 400 columns";
      return false;
    }
    rows.push_back(line);
  }
  return true;
}

std::string mapRow(const std::string& layoutRow) {
  std::string out;
  out.reserve(MapColumns);
  // A row of "#." gives "10" and then 398 padding digits.
  for (char c : layoutRow) out.push_back(static_cast<char>('0' + tileOfLayoutChar(c)));
  while (static_cast<int>(out.size()) < MapColumns) out.push_back('1');
  return out;
}

}  // namespace gen
