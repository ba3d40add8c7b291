// The runner's tools in the window: the timer (F6), the pad display (F7), slow motion (F8),
// pause (F4 or Pause) and frame advance (F2). They change how fast passes come and what the
// window's layer shows over the picture, never a pass, the picture or the recording.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/replay/run_tools.h"

namespace tess {

// The window's keys for them; true when `key` was one (handled, never the game's).
bool runToolsKey(RunTools& tools, SDL_Keycode key);

// "Pad 0x0014  right+z": the pad display's line (what the layer tests read).
std::string padLine(int word);
std::string joinedLines(const std::vector<std::string>& lines);

// The pad display's card: the direction pad, Z X C, Escape, Space and A S D Q W, each lit while
// its bit is set in `word`, above the word's line.
SDL_Surface* renderPadCard(TTF_Font* font, int scale, int word);

}  // namespace tess
