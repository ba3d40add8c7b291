// `tessera-sim --check --fix`: the text files the game reads (the three fixed ones, then every
// stage's map and pass file as the mended stage file names them) mended in place. UTF-8 is
// turned into CP932 with the game's own reader run backwards, so what is written reads back
// as the text that was there.
#include "check/data_fix.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "check/data_check.h"
#include "check/data_check_text.h"
#include "datafiles/stage_file.h"
#include "platform/backend.h"
#include "platform/file_bounds.h"
#include "platform/platform.h"
#include "platform/recording/recording_backend.h"
#include "platform/replay/user_files.h"
#include "shell/world.h"
#include "stages/stage_files.h"

namespace tess {
namespace {

constexpr const char* Utf8Bom = "\xEF\xBB\xBF";

// Every character CP932 has, as UTF-8, to its bytes: the game's reader run over each code, the
// first code of a character kept (CP932 gives some characters two codes).
const std::unordered_map<std::string, std::string>& cp932Codes() {
  static const std::unordered_map<std::string, std::string> table = [] {
    std::unordered_map<std::string, std::string> t;
    const auto add = [&t](const std::string& code) {
      char utf8[16];
      legacyToUtf8(code.c_str(), utf8, sizeof utf8);
      const std::string u = utf8;
      // one character, not the replacement of a code the reader does not know
      if (u.empty() || u == "\xEF\xBF\xBD" || static_cast<unsigned char>(u[0]) < 0x80) return;
      const std::size_t length = u.size();
      const unsigned char lead = static_cast<unsigned char>(u[0]);
      if (length != (lead >= 0xF0 ? 4u : lead >= 0xE0 ? 3u : 2u)) return;
      t.emplace(u, code);
    };
    for (int b = 0xA1; b <= 0xDF; ++b) add(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (lead >= 0xA0 && lead <= 0xDF) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail)
        if (trail != 0x7F) add(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    return t;
  }();
  return table;
}

std::size_t utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

int lineAt(const std::string& bytes, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) line += bytes[i] == '\n';
  return line;
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// UTF-8 text to CP932, or false with the first character that has no code (and its line).
bool toCp932(const std::string& text, std::string& out, std::size_t& converted, std::string& why) {
  const auto& codes = cp932Codes();
  out.clear();
  converted = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += text[i++];
      continue;
    }
    const std::string ch = text.substr(i, utf8Length(b));
    const auto it = codes.find(ch);
    if (it == codes.end()) {
      why = "UTF-8 kept: " + quoted(ch) + " on line " + std::to_string(lineAt(text, i)) + " has no Shift-JIS code";
      return false;
    }
    out += it->second;
    ++converted;
    i += ch.size();
  }
  return true;
}

struct TextFile {
  std::string gamePath;  // as the data names it, with backslashes
  bool encoding;
};

std::string displayName(const std::string& gamePath) {
  std::string p = gamePath;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// The maps and pass files of every stage, as the (mended) stage file defines them.
std::vector<TextFile> stageFiles(const std::string& dataRoot) {
  RecordingBackend fake;
  fake.dataRoot = dataRoot;
  installBackend(&fake);
  const auto world = std::make_unique<World>();
  fillStageDefinitions(*world);
  readStageFile(*world, *world);
  installBackend(nullptr);
  std::vector<TextFile> files;
  for (const StageInfo& s : world->stageDefinitions)
    for (const char* name : {s.MapFile, s.PassFile})
      if (name[0] != '\0' && gamePathFault(name) == nullptr) files.push_back(TextFile{name, false});
  return files;
}

void fixFile(const std::string& dataRoot, const TextFile& f, std::vector<FileFix>& fixes) {
  const std::string path = resolveDataPath(dataRoot, f.gamePath.c_str());
  std::vector<unsigned char> data;
  // a file missing or out of bounds is the checker's to name
  if (!readBoundedFile(path.c_str(), TextFileLimit, data).ok()) return;
  const std::string bytes(data.begin(), data.end());
  FileFix fix;
  fix.file = displayName(f.gamePath);
  MendedText m = mendText(bytes, f.encoding);
  fix.mended = m.mended;
  fix.left = m.left;
  if (m.bytes != bytes) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const SavedFile kept = saveNewFile(folder, name, ".orig", bytes.data(), bytes.size(), true);
    std::string why;
    if (!kept.ok) {
      fix.left.push_back("not written: the copy of it as it was cannot be saved (" + kept.why + ")");
      fix.mended.clear();
    } else {
      const std::string fileFolder = fix.file.substr(0, fix.file.find_last_of('/') + 1);
      fix.original = fileFolder + kept.path.substr(kept.path.find_last_of("/\\") + 1);
      if (replaceFile(path, m.bytes.data(), m.bytes.size(), why)) {
        fix.written = true;
      } else {
        fix.left.push_back("not written: " + why + " (the copy " + fix.original + " stays)");
        fix.mended.clear();
      }
    }
  }
  if (!fix.mended.empty() || !fix.left.empty()) fixes.push_back(fix);
}

}  // namespace

MendedText mendText(const std::string& bytes, bool encoding) {
  MendedText m;
  std::string text = bytes;
  if (encoding && hasHighBytes(text) && validUtf8(text)) {
    const bool bom = text.rfind(Utf8Bom, 0) == 0;
    const std::string body = bom ? text.substr(3) : text;
    std::string converted;
    std::size_t characters = 0;
    std::string why;
    if (!hasHighBytes(body)) {
      text = body;
    } else if (toCp932(body, converted, characters, why)) {
      text = converted;
      m.mended.push_back("UTF-8 to Shift-JIS (" + plural(characters, "character", "characters") + ")");
    } else {
      m.left.push_back(why);
    }
    if (bom && text != bytes) m.mended.push_back("the UTF-8 mark at its start taken out");
  } else if (encoding && hasHighBytes(text) && !decodesAsShiftJis(text)) {
    m.left.push_back("bytes that are neither UTF-8 nor Shift-JIS, kept as they are");
  }
  std::string ended;
  ended.reserve(text.size() + text.size() / 16 + 2);
  std::size_t feeds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      ended += '\r';
      ++feeds;
    }
    ended += text[i];
  }
  if (feeds > 0) m.mended.push_back(plural(feeds, "LF line end", "LF line ends") + " to CR LF");
  if (!ended.empty() && ended.back() != '\n' && ended.back() != '\r') {
    ended += "\r\n";
    m.mended.push_back("CR LF after the last line");
  }
  for (std::size_t i = 0; i < ended.size(); ++i)
    if (ended[i] == '\r' && (i + 1 >= ended.size() || ended[i + 1] != '\n')) {
      m.left.push_back("a CR without LF on line " + std::to_string(lineAt(ended, i)) + ", kept: it may belong to the text");
      break;
    }
  m.bytes = std::move(ended);
  return m;
}

std::vector<FileFix> fixDataFolder(const std::string& dataRoot) {
  std::vector<FileFix> fixes;
  std::set<std::string> done;
  const auto fix = [&](const TextFile& f) {
    if (done.insert(displayName(f.gamePath)).second) fixFile(dataRoot, f, fixes);
  };
  for (const char* name : {"chara\\chara.dat", "stage\\event.dat", "stage\\stages.dat"}) fix(TextFile{name, true});
  // the stage file is mended first, so that its MapFile and PassFile lines read
  for (const TextFile& f : stageFiles(dataRoot)) fix(f);
  return fixes;
}

int runDataFix(const std::string& dataRoot, std::FILE* out) {
  const std::vector<FileFix> fixes = fixDataFolder(dataRoot);
  int written = 0;
  bool failed = false;
  for (const FileFix& f : fixes) {
    if (f.written) {
      std::string line = f.file + ": mended: ";
      for (std::size_t i = 0; i < f.mended.size(); ++i) line += (i ? "; " : "") + f.mended[i];
      line += " (as it was: " + f.original + ")";
      std::fprintf(out, "%s\n", escapedLine(line).c_str());
      ++written;
    }
    for (const std::string& why : f.left) {
      std::fprintf(out, "%s\n", escapedLine(f.file + ": not mended: " + why).c_str());
      failed |= why.rfind("not written", 0) == 0;
    }
  }
  std::fprintf(out, "%s mended\n", plural(static_cast<std::size_t>(written), "file", "files").c_str());
  // what is left for a person to mend
  const int check = runDataCheck(dataRoot, out);
  return failed ? 1 : check;
}

}  // namespace tess
