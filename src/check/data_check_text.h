// How the data checker shows text from a file in a finding: converted to UTF-8, control bytes
// escaped, and cut to a bounded excerpt, so that no file can flood or drive the terminal.
#pragma once

#include <cstddef>
#include <string>

namespace tess {

// A quote shows at most this many bytes of a text; at most this many are converted first.
constexpr std::size_t ExcerptBytes = 60;
constexpr int ShownBytes = 256;

bool validUtf8(const std::string& s);
bool hasHighBytes(const std::string& s);

// The game's view of a Shift-JIS text, as UTF-8 (as much as 3 x ShownBytes bytes of it hold).
std::string fromShiftJis(const std::string& s);
bool decodesAsShiftJis(const std::string& s);

// A text from a file in UTF-8: as it stands when it is UTF-8, else read as Shift-JIS; control
// bytes (C0, DEL and the C1 characters) as \r, \n, \xNN.
std::string shown(const std::string& s);

// A text in quotes, cut after ExcerptBytes (never inside a character) with "..." and its length.
std::string quoted(const std::string& s);

// A whole finding's line made safe for a terminal: every control byte as \xNN.
std::string escapedLine(const std::string& s);

}  // namespace tess
