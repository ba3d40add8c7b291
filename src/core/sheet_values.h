// The value rules the text data files share: key "=" value lines, decimal integers,
// texts and ","-separated integer lists.
#pragma once

#include "core/read_report.h"

namespace tess {

// Splits a line at its first "=": the key is everything before it, the value runs up to a
// further "=" (or the end). Both are copied zero-terminated, cut to their buffers.
// Returns false when the line holds no "=".
bool splitKeyValue(const char* line, char* key, int keySize, char* value, int valueSize);

// Leading blanks skipped, optional sign, digits up to the first other character; no digits give 0.
// Values beyond the int range are clamped.
int parseDecimal(const char* text);

// parseDecimal, and with a listener a note when the text is not a plain decimal integer
// (no digits, text after the digits, or beyond the int range).
int readInteger(const char* text, const char* key, ReadReport* report);

// Splits at "," skipping empty items; stores at most maxItems values, returns how many were stored.
// With a listener, items that are not plain decimal integers and items past maxItems are noted.
int parseIntList(const char* text, int* items, int maxItems, ReadReport* report = nullptr,
                 const char* key = nullptr);

// Copies text into a fixed field, cut to size - 1 bytes without splitting a Shift-JIS character.
void copyTextField(char* field, int size, const char* text);

}  // namespace tess
