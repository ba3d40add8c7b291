// Readers for the content checks: files, CR LF lines, sheet blocks and pictures.
#include "content_files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content {

std::string dataPath(const std::string& gamePath) {
  std::string p = gamePath;
  for (char& c : p)
    if (c == '\\') c = '/';
  return std::string(TESSERA_SOURCE_DIR) + "/data/" + p;
}

// Binary mode keeps CR LF pairs as they are on disk, which crlfLines depends on. An empty file
// still returns true; if opening fails, `bytes` is left as it was.
bool readBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return true;
}

// "a\r\nb\nc" gives the lines "a" and "b\nc" with one lone LF, which stays in its line. A CR LF at
// the very end adds no empty line. `loneLineFeeds` may be null.
std::vector<std::string> crlfLines(const std::string& bytes, int* loneLineFeeds) {
  std::vector<std::string> lines;
  int lone = 0;
  std::string cur;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(cur);
      cur.clear();
      ++i;
    } else {
      if (bytes[i] == '\n') ++lone;
      cur.push_back(bytes[i]);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  if (loneLineFeeds) *loneLineFeeds = lone;
  return lines;
}

// MotionID has to come first in its block: the id carries over from the block before, and keys
// read ahead of it are stored under that old id.
CharaSheet parseCharaSheet(const std::vector<std::string>& lines) {
  CharaSheet sheet;
  bool inChara = false, inStatus = false, inMotion = false;
  int id = 0;
  for (const auto& l : lines) {
    if (l.find("[Chara]") != std::string::npos) inChara = true;
    if (l.find("[/Chara]") != std::string::npos) inChara = false;
    if (l.find("[Status]") != std::string::npos) inStatus = true;
    if (l.find("[/Status]") != std::string::npos) inStatus = false;
    if (l.find("[Motion]") != std::string::npos) inMotion = true;
    if (l.find("[/Motion]") != std::string::npos) inMotion = false;
    const auto eq = l.find('=');
    if (!inChara || eq == std::string::npos) continue;
    const std::string key = l.substr(0, eq), value = l.substr(eq + 1);
    if (inStatus) sheet.status[key] = value;
    if (inMotion) {
      if (key == "MotionID") id = std::atoi(value.c_str());
      sheet.motions[id][key] = value;
    }
  }
  return sheet;
}

// The fallback stands in for a missing key only; a value that is no number gives 0.
int intValue(const Block& b, const std::string& key, int fallback) {
  const auto it = b.find(key);
  return it == b.end() ? fallback : std::atoi(it->second.c_str());
}

std::vector<int> listValue(const Block& b, const std::string& key) {
  std::vector<int> out;
  const auto it = b.find(key);
  if (it == b.end()) return out;
  std::stringstream s(it->second);
  std::string item;
  while (std::getline(s, item, ','))
    if (!item.empty()) out.push_back(std::atoi(item.c_str()));
  return out;
}

// Works on the raw lines because a Block keeps just the last value of a repeated key. Block
// markers are not looked at; a line belongs to the latest MotionID above it.
std::vector<std::vector<int>> listValues(const std::vector<std::string>& lines, int motionId, const std::string& key) {
  std::vector<std::vector<int>> out;
  int id = -1;
  for (const auto& l : lines) {
    const auto eq = l.find('=');
    if (eq == std::string::npos) continue;
    const std::string k = l.substr(0, eq);
    if (k == "MotionID") id = std::atoi(l.c_str() + eq + 1);
    if (k == key && id == motionId) {
      // A Block of one entry lets listValue do the splitting.
      Block b{{key, l.substr(eq + 1)}};
      out.push_back(listValue(b, key));
    }
  }
  return out;
}

// On failure the picture comes back empty with `loaded` false. RGB24 fixes the byte order as red,
// green, blue, as the accessors of Picture expect.
Picture loadPicture(const std::string& path) {
  Picture p;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  if (s == nullptr) return p;
  p.w = s->w;
  p.h = s->h;
  p.rgb.resize(static_cast<std::size_t>(p.w) * p.h * 3);
  for (int y = 0; y < p.h; ++y) {
    // Rows are found by pitch, which can be larger than w * 3; copying them one by one leaves the
    // padding out of `rgb`.
    const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int i = 0; i < p.w * 3; ++i) p.rgb[static_cast<std::size_t>(y) * p.w * 3 + i] = row[i];
  }
  SDL_FreeSurface(s);
  p.loaded = true;
  return p;
}

}  // namespace content
