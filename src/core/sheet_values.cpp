// Key = value splitting and the integer, text and list value rules of the data files.
#include "core/sheet_values.h"

#include <climits>
#include <cstring>

#include "platform/platform.h"

namespace tess {
namespace {

// Copies at most size - 1 bytes and terminates them, so a long key or value is cut rather than
// refused; a null buffer or a size below 1 leaves everything untouched.
void copyCut(char* out, int size, const char* begin, std::size_t length) {
  if (out == nullptr || size <= 0) return;
  std::size_t n = length < static_cast<std::size_t>(size - 1) ? length : static_cast<std::size_t>(size - 1);
  std::memcpy(out, begin, n);
  out[n] = '\0';
}

}  // namespace

bool splitKeyValue(const char* line, char* key, int keySize, char* value, int valueSize) {
  if (line == nullptr) return false;
  const char* eq = std::strchr(line, '=');
  if (eq == nullptr) return false;
  // Blanks around the "=" stay in both parts: "HP = 5=x" gives the key "HP " and the value " 5".
  copyCut(key, keySize, line, static_cast<std::size_t>(eq - line));
  const char* v = eq + 1;
  const char* end = std::strchr(v, '=');
  copyCut(value, valueSize, v, end ? static_cast<std::size_t>(end - v) : std::strlen(v));
  return true;
}

int parseDecimal(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    // Once v is past 2147483648, further digits are consumed but not added, so v cannot overflow:
    // "99999999999" stops at 9999999999 and the clamp below gives INT_MAX.
    if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (*p - '0');
    ++p;
  }
  if (negative) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The number comes from parseDecimal alone; the second pass over the text only finds what to note,
// so a listener does not change the result.
int readInteger(const char* text, const char* key, ReadReport* report) {
  const int v = parseDecimal(text);
  if (report == nullptr || text == nullptr) return v;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+' || *p == '-') ++p;
  const char* digits = p;
  while (*p >= '0' && *p <= '9') ++p;
  if (p == digits) {
    report->note(ReadNote::NotDecimal, key, text, v);
    return v;
  }
  if (*p != '\0') report->note(ReadNote::TrailingText, key, text, v);
  // Comparing digits with text first keeps digits[-1] from reading before the start of the text.
  const bool negative = digits != text && digits[-1] == '-';
  // A negative number may be one larger in size, because -2147483648 still fits an int.
  const long long limit = negative ? static_cast<long long>(INT_MAX) + 1 : INT_MAX;
  long long exact = 0;
  for (const char* d = digits; d < p && exact <= limit; ++d) exact = exact * 10 + (*d - '0');
  const bool beyond = exact > limit;
  if (beyond) report->note(ReadNote::BeyondInt, key, text, v);
  return v;
}

int parseIntList(const char* text, int* items, int maxItems, ReadReport* report, const char* key) {
  if (text == nullptr || items == nullptr) return 0;
  int count = 0;
  const char* p = text;
  while (*p != '\0') {
    const char* comma = std::strchr(p, ',');
    std::size_t len = comma ? static_cast<std::size_t>(comma - p) : std::strlen(p);
    if (len > 0) {
      // Tested only for an item with text, so "1,2," with maxItems 2 gives no note, while "1,2,3"
      // notes the extra item and stores two.
      if (count >= maxItems) {
        if (report != nullptr) report->note(ReadNote::ExtraItems, key, text, maxItems);
        break;
      }
      char item[64];
      copyCut(item, sizeof item, p, len);
      items[count++] = readInteger(item, key, report);
    }
    if (comma == nullptr) break;
    p = comma + 1;
  }
  return count;
}

void copyTextField(char* field, int size, const char* text) {
  if (field == nullptr || size <= 0) return;
  if (text == nullptr) {
    field[0] = '\0';
    return;
  }
  int n = 0;
  const int room = size - 1;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != '\0';) {
    int w = (isShiftJisLead(*p) && p[1] != '\0') ? 2 : 1;
    // A two-byte character that does not fit ends the copy: with size 4 and two bytes stored, 2 +
    // 2 exceeds the room of 3.
    if (n + w > room) break;
    for (int i = 0; i < w; ++i) field[n++] = static_cast<char>(*p++);
  }
  field[n] = '\0';
}

}  // namespace tess
