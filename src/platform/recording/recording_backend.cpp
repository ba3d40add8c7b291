// Recording platform: lists every call so tests can assert what a frame drew and played.
#include "platform/recording/recording_backend.h"

#include "platform/file_bounds.h"

namespace tess {

// Stands in for a real platform by turning calls into RecordedCall entries. Most methods pass one
// to record, which appends it to calls only while recording is on; pumpMessages and readPad just
// answer from the fields a test sets. Images, cells, fonts and sounds draw their handles from one
// shared counter, so no two share a number, and handles and path maps advance even with recording
// off.
void RecordingBackend::record(RecordedCall call) {
  if (recording) calls.push_back(std::move(call));
}

std::vector<RecordedCall> RecordingBackend::callsOf(const std::string& op) const {
  std::vector<RecordedCall> out;
  for (const RecordedCall& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<RecordedCall> RecordingBackend::frameCalls() const {
  std::size_t start = 0;
  // The start moves past each "clear", so the last one wins and is itself left out. With no
  // "clear" listed it stays 0 and the whole list is returned.
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].op == "clear") start = i + 1;
  return std::vector<RecordedCall>(calls.begin() + static_cast<long>(start), calls.end());
}

void RecordingBackend::setWindowedMode() { record({.op = "windowed"}); }
int RecordingBackend::startUp() {
  record({.op = "startUp"});
  return startResult;
}
void RecordingBackend::shutDown() { record({.op = "shutDown"}); }
int RecordingBackend::pumpMessages() { return pumpResult; }
void RecordingBackend::selectBackBuffer() { record({.op = "selectBackBuffer"}); }
void RecordingBackend::clear() { record({.op = "clear"}); }
void RecordingBackend::present() { record({.op = "present"}); }

void RecordingBackend::setTransparentColour(int r, int g, int b) {
  // RecordedCall has no colour channels, so red, green and blue travel in x, y and x2.
  record({.op = "transparentColour", .x = r, .y = g, .x2 = b});
}

int RecordingBackend::loadImage(const char* path) {
  int h = nextHandle_++;
  imagePaths[h] = path ? path : "";
  record({.op = "loadImage", .handle = h, .text = path ? path : ""});
  return h;
}

void RecordingBackend::loadDividedImage(const char* path, int count, int columns, int rows, int w, int h,
                                        int* handles) {
  // Recorded before the loop advances the counter, so handle is the first cell's: with nextHandle_
  // at 5 and count 3, the entry says 5 and the cells get 5, 6 and 7.
  record({.op = "loadDivided", .x = columns, .y = rows, .x2 = w, .y2 = h, .handle = nextHandle_, .flag = count,
          .text = path ? path : ""});
  for (int i = 0; i < count; ++i) {
    handles[i] = nextHandle_++;
    imagePaths[handles[i]] = std::string(path ? path : "") + "#" + std::to_string(i);
  }
}

void RecordingBackend::drawImage(int x, int y, int handle, int transparent, bool mirrored) {
  record({.op = mirrored ? "mirrored" : "image", .x = x, .y = y, .handle = handle, .flag = transparent});
}

void RecordingBackend::drawBox(int x1, int y1, int x2, int y2, Colour colour) {
  record({.op = "box", .x = x1, .y = y1, .x2 = x2, .y2 = y2, .colour = colour});
}

void RecordingBackend::setDefaultFontSize(int size) { record({.op = "defaultFontSize", .x = size}); }

int RecordingBackend::createFont(int pixelSize, int thickness) {
  int h = nextHandle_++;
  record({.op = "createFont", .x = pixelSize, .handle = h, .flag = thickness});
  return h;
}

void RecordingBackend::drawText(int x, int y, const char* text, Colour colour, int font) {
  if (!recording) return;  // build no text copy when nothing is listed
  record({.op = "text", .x = x, .y = y, .colour = colour, .font = font, .text = text});
}

int RecordingBackend::loadSound(const char* path) {
  int h = nextHandle_++;
  soundPaths[h] = path ? path : "";
  record({.op = "loadSound", .handle = h, .text = path ? path : ""});
  return h;
}

void RecordingBackend::playSound(int handle, int mode) { record({.op = "play", .handle = handle, .flag = mode}); }

void RecordingBackend::setSoundVolume(int volume, int handle) {
  record({.op = "volume", .x = volume, .handle = handle});
}

int RecordingBackend::readPad() {
  if (padWords.empty()) return 0;
  // With words {1, 2} the calls return 1, 2, 2: the index stops at the size, one past the last
  // word. A word appended later is therefore the next one read.
  int w = padWords[padIndex_ < padWords.size() ? padIndex_ : padWords.size() - 1];
  if (padIndex_ < padWords.size()) ++padIndex_;
  return w;
}

bool RecordingBackend::readFile(const char* path, std::vector<unsigned char>& bytes) {
  std::string p = path ? path : "";
  record({.op = "openFile", .text = p});
  // Memory comes first, so an entry in files hides a file of the same path under dataRoot.
  auto it = files.find(p);
  if (it != files.end()) {
    bytes.assign(it->second.begin(), it->second.end());
    return true;
  }
  if (dataRoot.empty()) return false;
  return readBoundedFile(resolveDataPath(dataRoot, path).c_str(), TextFileLimit, bytes).ok();
}

}  // namespace tess
