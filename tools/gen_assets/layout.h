// Stage layouts: text grids in tools/levels (";" lines are notes) turned into the
// game's map rows of tile digits.
#pragma once

#include <string>
#include <vector>

namespace gen {

constexpr int MapColumns = 400;

// Reads a layout file; every grid character must be one of ". # ^ ~". Returns false
// (with a message in `error`) on a bad character or an unreadable file.
bool readLayout(const std::string& path, std::vector<std::string>& rows, std::string& error);

// Tile digits "0".."3" for one layout row, padded with rock ("1") to 400 columns.
std::string mapRow(const std::string& layoutRow);

// The tile code (0..3) of one layout character.
int tileOfLayoutChar(char c);

}  // namespace gen
