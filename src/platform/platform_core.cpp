// Shared platform code behind every face: forwards draws and sounds to the installed
// backend, and owns the open data files, the line reader and the on-screen console (a side
// platform, side_platform.h, holds another set of them for a second game in the process).
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/file_bounds.h"
#include "platform/side_platform.h"

namespace tess {
namespace {

// Stands between the game's free functions and the installed backend: calls reach it through
// `core`, and without a backend drawing does nothing and loads return 0. Data files are read whole
// by the backend into a slot, then split into lines here from the slot's own position. Console
// lines are stored here as well and painted by flipScreen just before the frame is presented. A
// SidePlatform::Turn points `core` at another set for its lifetime, so file handles and console
// lines belong to the set that was current when they were made.
constexpr int MaxOpenFiles = 16;
constexpr int MaxConsoleLines = 128;
constexpr int ConsoleLineBytes = 256;
constexpr int ConsoleLineHeight = 20;

struct OpenFile {
  bool inUse = false;
  std::vector<unsigned char> bytes;
  std::size_t position = 0;
};

}  // namespace

// What the platform holds for one game: its face, its open files and its console. The installed
// one is `core`; a side platform (side_platform.h) holds another and takes its place for a turn.
struct PlatformCore {
  // Not owned: nothing here deletes it, so the face must outlive its use through this core.
  Backend* backend = nullptr;
  OpenFile files[MaxOpenFiles];
  char console[MaxConsoleLines][ConsoleLineBytes] = {};
  int consoleLines = 0;
};

namespace {

PlatformCore primary;
// Starts at the primary set, so calls have a core before any side platform exists.
PlatformCore* core = &primary;

// A handle is the slot index plus 1, which leaves 0 free to mean failure: handle 1 is files[0],
// handle 16 is files[15]. Slots are reused, so a handle must be forgotten once it is closed.
OpenFile* fileOf(int handle) {
  if (handle < 1 || handle > MaxOpenFiles) return nullptr;
  OpenFile& f = core->files[handle - 1];
  return f.inUse ? &f : nullptr;
}

}  // namespace

// Acts on the current core only. Assigning a fresh OpenFile closes each slot and drops its buffer,
// so file handles opened through the former face stop working.
void installBackend(Backend* backend) {
  core->backend = backend;
  for (OpenFile& f : core->files) f = OpenFile{};
  core->consoleLines = 0;
}

Backend* installedBackend() { return core->backend; }

SidePlatform::SidePlatform(Backend* face) : core_(std::make_unique<PlatformCore>()) { core_->backend = face; }
// Defaulted here, where PlatformCore is a complete type, as unique_ptr needs in order to delete
// it.
SidePlatform::~SidePlatform() = default;

// A Turn remembers the core it displaced and its destructor puts that one back. Turns may nest,
// but must end in the reverse order of their start, and the side platform must outlive its Turn.
SidePlatform::Turn::Turn(SidePlatform& side) : installed_(core) { core = side.core_.get(); }
SidePlatform::Turn::~Turn() { core = installed_; }

// Root "data" with "chara\\chara.dat" gives "data/chara/chara.dat". A path that starts with a
// slash of either kind is returned without the root, and a null path counts as empty.
std::string resolveDataPath(const std::string& root, const char* gamePath) {
  std::string p = gamePath ? gamePath : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  if (!p.empty() && p[0] == '/') return p;
  if (root.empty()) return p;
  return root + (root.back() == '/' ? "" : "/") + p;
}

// The same join as resolveDataPath, but into the caller's buffer without allocating. gamePath must
// not be null and size must be at least 1. On false the text did not fit and out has no closing
// zero, so it must not be read as a string.
bool dataPathInto(const std::string& root, const char* gamePath, char* out, std::size_t size) {
  std::size_t n = 0;
  auto put = [&](char c) {
    // One byte is held back for the closing zero: a size of 8 takes seven characters.
    if (n + 1 >= size) return false;
    out[n++] = c;
    return true;
  };
  const bool absolute = gamePath[0] == '/' || gamePath[0] == '\\';
  if (!absolute && !root.empty()) {
    for (char c : root)
      if (!put(c)) return false;
    if (root.back() != '/' && !put('/')) return false;
  }
  for (const char* p = gamePath; *p; ++p)
    if (!put(*p == '\\' ? '/' : *p)) return false;
  out[n] = '\0';
  return true;
}

// Returns the bytes stored, so 0 is an empty line and only -1 is the end. A file that ends in CR
// LF gives no extra empty line after it. The position moves only past what was stored or consumed
// as a line end; a size of at least 3 is needed to be sure of progress, since a double-byte
// character takes two bytes and the zero one.
int readLineFrom(std::span<const unsigned char> bytes, std::size_t& position, char* buffer, int size) {
  if (position >= bytes.size()) return -1;
  if (size < 1) return 0;
  const int room = size - 1;
  int n = 0;
  std::size_t p = position;
  while (p < bytes.size()) {
    const unsigned char b = bytes[p];
    // A full buffer cuts the line before anything else: the rest, even a bare CR LF,
    // comes back as the next line.
    if (n >= room) break;
    // Only the pair ends a line; a lone CR or LF is stored like any other byte.
    if (b == '\r' && p + 1 < bytes.size() && bytes[p + 1] == '\n') {
      p += 2;  // the line end is consumed with the line
      break;
    }
    // With size 8 the room is 7: if six bytes are stored, a double-byte character stops this line
    // and opens the next. A lead byte that is the file's last has no partner and is stored alone
    // below.
    if (isShiftJisLead(b) && p + 1 < bytes.size()) {
      if (n + 2 > room) break;  // never split a double-byte character
      buffer[n++] = static_cast<char>(b);
      buffer[n++] = static_cast<char>(bytes[p + 1]);
      p += 2;
      continue;
    }
    buffer[n++] = static_cast<char>(b);
    ++p;
  }
  buffer[n] = '\0';
  position = p;
  return n;
}

void setWindowedMode() {
  if (core->backend) core->backend->setWindowedMode();
}
int startPlatform() { return core->backend ? core->backend->startUp() : -1; }
void shutDownPlatform() {
  if (core->backend) core->backend->shutDown();
}
// Without a face this reports a closed window, so a loop that waits for that ends at once.
int pumpMessages() { return core->backend ? core->backend->pumpMessages() : 1; }
void selectBackBuffer() {
  if (core->backend) core->backend->selectBackBuffer();
}
void clearScreen() {
  if (core->backend) core->backend->clear();
}

void flipScreen() {
  if (!core->backend) return;
  const Colour white = makeColour(255, 255, 255);
  for (int i = 0; i < core->consoleLines; ++i)
    if (core->console[i][0] != '\0') core->backend->drawText(0, i * ConsoleLineHeight, core->console[i], white, -1);
  core->backend->present();
}

void releaseLoadedData() {
  if (core->backend) core->backend->releaseLoaded();
}

void setTransparentColour(int r, int g, int b) {
  if (core->backend) core->backend->setTransparentColour(r, g, b);
}
// A file name that would leave the data folder reaches no face: it loads as an unreadable file.
static bool inDataFolder(const char* path) { return path != nullptr && gamePathFault(path) == nullptr; }

int loadImage(const char* path) { return core->backend && inDataFolder(path) ? core->backend->loadImage(path) : 0; }
void loadDividedImage(const char* path, int count, int columns, int rows, int w, int h, int* handles) {
  if (count <= 0 || handles == nullptr) return;
  // Zeroed before the load, so a refused path or an absent face leaves invalid handles instead of
  // the caller's old values.
  for (int i = 0; i < count; ++i) handles[i] = 0;
  if (core->backend && inDataFolder(path)) core->backend->loadDividedImage(path, count, columns, rows, w, h, handles);
}
void drawImage(int x, int y, int handle, int transparent) {
  if (core->backend) core->backend->drawImage(x, y, handle, transparent, false);
}
void drawImageMirrored(int x, int y, int handle, int transparent) {
  if (core->backend) core->backend->drawImage(x, y, handle, transparent, true);
}
void drawBox(int x1, int y1, int x2, int y2, Colour colour) {
  if (core->backend) core->backend->drawBox(x1, y1, x2, y2, colour);
}
bool cleanView() { return core->backend && core->backend->cleanView(); }
Colour makeColour(int r, int g, int b) {
  // Clamping keeps a channel from spilling into its neighbour: (300, -5, 16) gives 0xFF0010.
  auto c = [](int v) { return static_cast<Colour>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

void setDefaultFontSize(int size) {
  if (core->backend) core->backend->setDefaultFontSize(size);
}
int createFont(int pixelSize, int thickness) {
  return core->backend ? core->backend->createFont(pixelSize, thickness) : 0;
}
void drawText(int x, int y, const char* text, Colour colour, int font) {
  if (!core->backend || text == nullptr || text[0] == '\0') return;
  core->backend->drawText(x, y, text, colour, font);
}
void drawTextDefault(int x, int y, const char* text, Colour colour) {
  if (!core->backend || text == nullptr || text[0] == '\0') return;
  core->backend->drawText(x, y, text, colour, -1);
}
void drawLegacyText(int x, int y, const char* text, Colour colour, int font) {
  if (text == nullptr || text[0] == '\0') return;
  // Bounds the converted text to 511 bytes and a zero.
  char utf8[512];
  legacyToUtf8(text, utf8, sizeof utf8);
  drawText(x, y, utf8, colour, font);
}

int loadSound(const char* path) { return core->backend && inDataFolder(path) ? core->backend->loadSound(path) : 0; }
void playSound(int handle, int mode) {
  if (core->backend) core->backend->playSound(handle, mode);
}
void setSoundVolume(int volume, int handle) {
  if (core->backend) core->backend->setSoundVolume(volume < 0 ? 0 : (volume > 255 ? 255 : volume), handle);
}

int readPad() { return core->backend ? core->backend->readPad() : 0; }

// Takes the lowest free slot. Gives 0 for a refused path, a failed read or when all sixteen slots
// are in use, so callers must close what they open.
int openFile(const char* path) {
  if (!core->backend || !inDataFolder(path)) return 0;
  for (int i = 0; i < MaxOpenFiles; ++i) {
    OpenFile& f = core->files[i];
    if (f.inUse) continue;
    // The slot's buffer is kept between files, so reading a file again needs no new memory.
    if (!core->backend->readFile(path, f.bytes)) {
      f.bytes.clear();
      return 0;
    }
    // Claimed only after the read succeeded, so a failure leaves the slot free.
    f.inUse = true;
    f.position = 0;
    return i + 1;
  }
  return 0;
}

int readLine(char* buffer, int size, int handle) {
  OpenFile* f = fileOf(handle);
  if (f == nullptr || buffer == nullptr) return -1;
  return readLineFrom(f->bytes, f->position, buffer, size);
}

std::span<const unsigned char> fileBytes(int handle) {
  const OpenFile* f = fileOf(handle);
  if (f == nullptr) return {};
  return {f->bytes.data(), f->bytes.size()};
}

void closeFile(int handle) {
  if (OpenFile* f = fileOf(handle)) {
    f->inUse = false;
    f->bytes.clear();
    f->position = 0;
  }
}

void consolePrint(const char* format, ...) {
  // Longer output is cut to 255 bytes and a zero, the width of a console row.
  char line[ConsoleLineBytes];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (core->consoleLines >= MaxConsoleLines) {
    // keep the newest lines: scroll the oldest out
    std::memmove(core->console[0], core->console[1], sizeof(core->console[0]) * (MaxConsoleLines - 1));
    // The 127 newer rows have moved down one index, which frees row 127 for the new line.
    core->consoleLines = MaxConsoleLines - 1;
  }
  std::memcpy(core->console[core->consoleLines], line, sizeof line);
  ++core->consoleLines;
}

// Resetting the count is enough, because every reader of the rows stops at it.
void clearConsole() { core->consoleLines = 0; }

int consoleLineCount() { return core->consoleLines; }
// The pointer leads into the current core's console; once the console is full, a further print
// scrolls other text under it.
const char* consoleLine(int index) {
  if (index < 0 || index >= core->consoleLines) return "";
  return core->console[index];
}

}  // namespace tess
