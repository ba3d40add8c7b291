// Turns the readable sources in tools/sheets and tools/levels into the game's text files.
#include "textfiles.h"

#include "layout.h"

#include <iconv.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace gen {

namespace {

// Turns each source into a data file by reading it into a list of lines, checking or converting
// them, and writing them back with CR LF ends. The sheets go through readSourceLines, which drops
// notes, while the stage maps go through readLayout and mapRow, since `#` is a tile there.
// writeLines checks the length of every line before writeBytes opens the target, so a line over
// its limit leaves an existing file untouched. Each writer stops at its first failure and leaves
// the reason in `error`.
constexpr int CharaLineLimit = 59;  // the character sheet reader keeps 59 bytes a line
constexpr int EventLineLimit = 39;  // the event reader keeps 39
constexpr int StageOneRows = 40;
constexpr int StageTwoRows = 24;  // the built-in stage 2 reads the first 17
constexpr int StageThreeRows = 24;
constexpr int StageFourToSixRows = 24;
constexpr int LastRoomRows = 24;
constexpr int StageLineLimit = 127;  // the stage file reader keeps 127

// Source lines without the "#" notes and blank lines.
bool readSourceLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // The CR goes first, so that a line holding nothing else counts as blank below and no second
    // CR ends up in the output.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return true;
}

bool utf8ToShiftJis(const std::string& text, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  // iconv_open signals failure with -1 cast to iconv_t, not with a null pointer.
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string input = text;
  // A CP932 character takes at most two bytes and a UTF-8 one at least one, so twice the input is
  // always enough. A single three-byte kana gets 14 bytes here and uses 2. The extra 8 keep the
  // buffer from being empty for empty text.
  std::vector<char> buffer(text.size() * 2 + 8);
  char* inPtr = input.data();
  std::size_t inLeft = input.size();
  char* outPtr = buffer.data();
  std::size_t outLeft = buffer.size();
  const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1) || inLeft != 0) return false;
  out.assign(buffer.data(), buffer.size() - outLeft);
  return true;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines, std::size_t limit,
                std::string& error) {
  std::string bytes;
  for (const auto& l : lines) {
    // The limit leaves out the line end: an event line of 39 bytes passes and takes 41 in the
    // file.
    if (l.size() > limit) {
      error = path + ": line longer than " + std::to_string(limit) + " bytes: " + l;
      return false;
    }
    bytes += l;
    bytes += "\r\n";
  }
  if (!writeBytes(path, bytes)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

bool writeBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps the CR LF pairs exactly as given on platforms that translate line ends.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool writeCharaSheet(const std::string& toolsDir, const std::string& outDir, std::string& error) {
  std::vector<std::string> lines;
  if (!readSourceLines(toolsDir + "/sheets/chara.txt", lines, error)) return false;
  // Encoding comes before the length check, so the limit counts Shift-JIS bytes: 29 two-byte
  // characters fit into 59, 30 do not.
  for (auto& l : lines) {
    std::string sjis;
    if (!utf8ToShiftJis(l, sjis)) {
      error = "chara.txt: cannot encode line as Shift-JIS: " + l;
      return false;
    }
    l = sjis;
  }
  return writeLines(outDir + "/chara/chara.dat", lines, CharaLineLimit, error);
}

bool writeEventFile(const std::string& toolsDir, const std::string& outDir, std::string& error) {
  std::vector<std::string> lines;
  if (!readSourceLines(toolsDir + "/sheets/event.txt", lines, error)) return false;
  return writeLines(outDir + "/stage/event.dat", lines, EventLineLimit, error);
}

bool writeStagesFile(const std::string& toolsDir, const std::string& outDir, std::string& error) {
  std::vector<std::string> lines;
  if (!readSourceLines(toolsDir + "/sheets/stages.txt", lines, error)) return false;
  return writeLines(outDir + "/stage/stages.dat", lines, StageLineLimit, error);
}

bool writePassFile(const std::string& toolsDir, const std::string& outDir, std::string& error) {
  std::vector<std::string> lines;
  if (!readSourceLines(toolsDir + "/sheets/stage01pass.txt", lines, error)) return false;
  // Notes and blank lines are already gone here, so the source may still carry them around its
  // single line of codes.
  if (lines.size() != 1 || lines[0].size() != 9) {
    error = "stage01pass.txt must hold one line of nine pass codes";
    return false;
  }
  return writeLines(outDir + "/stage/stage01pass.dat", lines, 9, error);
}

bool writeStageMaps(const std::string& toolsDir, const std::string& outDir, std::string& error) {
  struct Map {
    const char* source;
    const char* target;
    std::size_t rows;
  };
  const Map maps[] = {{"stage01.txt", "stage01.dat", StageOneRows},
                      {"stage0102.txt", "stage0102.dat", StageTwoRows},
                      {"stage03.txt", "stage03.dat", StageThreeRows},
                      {"stage04.txt", "stage04.dat", StageFourToSixRows},
                      {"stage05.txt", "stage05.dat", StageFourToSixRows},
                      {"stage06.txt", "stage06.dat", StageFourToSixRows},
                      {"stage07.txt", "stage07.dat", LastRoomRows}};
  for (const auto& m : maps) {
    std::vector<std::string> layout;
    if (!readLayout(toolsDir + "/levels/" + m.source, layout, error)) return false;
    // The row count must match exactly, neither short nor long. Maps are written one by one, so a
    // failure here leaves the earlier maps of the table already replaced.
    if (layout.size() != m.rows) {
      error = std::string(m.source) + ": expected " + std::to_string(m.rows) + " rows, found " +
              std::to_string(layout.size());
      return false;
    }
    std::vector<std::string> rows;
    for (const auto& r : layout) rows.push_back(mapRow(r));
    if (!writeLines(outDir + "/stage/" + m.target, rows, MapColumns, error)) return false;
  }
  return true;
}

}  // namespace gen
