// Small readers the content checks share: shipped files by path, CR LF lines, the
// key=value blocks of the character sheet and event file, and decoded pictures.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace content {

std::string dataPath(const std::string& gamePath);  // "media\\x.png" -> <source>/data/media/x.png
bool readBytes(const std::string& path, std::string& bytes);

// Splits at CR LF; `loneLineFeeds` counts LF bytes that are not part of a CR LF.
std::vector<std::string> crlfLines(const std::string& bytes, int* loneLineFeeds);

// One [Motion] block or the [Status] block: key -> raw value text.
using Block = std::map<std::string, std::string>;
struct CharaSheet {
  Block status;
  std::map<int, Block> motions;  // by MotionID
};
CharaSheet parseCharaSheet(const std::vector<std::string>& lines);
int intValue(const Block& b, const std::string& key, int fallback = 0);
std::vector<int> listValue(const Block& b, const std::string& key);
// All values of a repeated list key (AttackAreaTip*): each entry is row, column, value.
std::vector<std::vector<int>> listValues(const std::vector<std::string>& lines, int motionId, const std::string& key);

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;  // w * h * 3
  bool loaded = false;
  int r(int x, int y) const { return rgb[(y * w + x) * 3]; }
  int g(int x, int y) const { return rgb[(y * w + x) * 3 + 1]; }
  int b(int x, int y) const { return rgb[(y * w + x) * 3 + 2]; }
  bool key(int x, int y) const { return r(x, y) == 255 && g(x, y) == 0 && b(x, y) == 255; }
};
Picture loadPicture(const std::string& path);

}  // namespace content
