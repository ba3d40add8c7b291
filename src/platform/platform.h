// The game's only door to the machine: window and frame, images, text, sound,
// the pad word, line-oriented data files and the on-screen console.
// Handles are ints; 0 (or any unknown value) is an invalid handle that draws or plays nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tess {

using Colour = std::uint32_t;  // 0x00RRGGBB

enum PlayMode { PlayOnce = 1, PlayLoop = 2 };

// Window and frame
void setWindowedMode();           // the first call: a 640 x 480 window
int startPlatform();              // -1 when the platform cannot start
void shutDownPlatform();          // the last call; releases every handle
int pumpMessages();               // non-zero once the window was closed
void selectBackBuffer();
void clearScreen();
void flipScreen();                // paints the console, presents, paces to 60 passes a second

// Every picture, sound and font handle let go (F5 before it reads the data again): later loads
// read their files afresh, and the handles given before draw and play nothing.
void releaseLoadedData();

// Images
void setTransparentColour(int r, int g, int b);
int loadImage(const char* path);
// Cuts `count` cells of w x h, row by row, left to right, into handles[0..count-1].
void loadDividedImage(const char* path, int count, int columns, int rows, int w, int h, int* handles);
void drawImage(int x, int y, int handle, int transparent);
void drawImageMirrored(int x, int y, int handle, int transparent);
// Filled box covering x1 .. x2-1, y1 .. y2-1.
void drawBox(int x1, int y1, int x2, int y2, Colour colour);
Colour makeColour(int r, int g, int b);
// The player's choice of the clean view (--clean, F3): the play frame then leaves out its debug
// text and attack boxes. A choice of the view only, never of play; false by default.
bool cleanView();

// Text. Strings are UTF-8; text that comes from data files is Shift-JIS and goes
// through drawLegacyText, which converts it (invalid bytes become U+FFFD).
void setDefaultFontSize(int size);
int createFont(int pixelSize, int thickness);
void drawText(int x, int y, const char* text, Colour colour, int font);
void drawTextDefault(int x, int y, const char* text, Colour colour);
void drawLegacyText(int x, int y, const char* text, Colour colour, int font);
// Shift-JIS (CP932) to UTF-8, always zero-terminated; returns the bytes written.
int legacyToUtf8(const char* text, char* out, int outSize);
// The first byte of a Shift-JIS double-byte character.
inline bool isShiftJisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Sound: every handle plays up to three overlapping instances.
int loadSound(const char* path);
void playSound(int handle, int mode);
void setSoundVolume(int volume, int handle);  // 0..255

// Input: bit 0 down, 1 left, 2 right, 3 up, 4 + k pad button k + 1.
int readPad();

// Files. Paths are written with backslashes ("chara\\chara.dat") and taken under the data root.
int openFile(const char* path);  // 0 on failure
// Stores at most size - 1 bytes and a zero, without the CR LF; -1 at end of file.
int readLine(char* buffer, int size, int handle);
// The whole of an open file, for a reader that splits it itself (empty for an unknown handle);
// valid until the file is closed.
std::span<const unsigned char> fileBytes(int handle);
// The line reader on its own, over a file's bytes and a read position: what readLine gives.
int readLineFrom(std::span<const unsigned char> bytes, std::size_t& position, char* buffer, int size);
void closeFile(int handle);

// On-screen console: printf-style lines kept over every later frame.
void consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void clearConsole();  // a fresh start of the game's data (the window's F5)
int consoleLineCount();
const char* consoleLine(int index);

}  // namespace tess
