// What the data file readers can tell a listener about the lines they skip, cut or clamp.
// The game passes no listener, so each note costs one null test; the data checker listens.
#pragma once

namespace tess {

enum class ReadNote {
  UnknownKey,        // a key = value line whose key is in no table of the open sections
  NoEquals,          // a line inside a section that holds no "=" and is no marker
  NotDecimal,        // an integer value without digits: the reader stores 0
  TrailingText,      // digits followed by other text: the reader stores the number
  BeyondInt,         // digits beyond the int range: the reader stores the nearest int
  OutOfRange,        // a value outside the range the key's table gives; `kept` is what is stored
  NoTarget,          // a key after a selector outside 0..9: the line goes nowhere
  ShortList,         // fewer list items than the key needs: nothing (or only the first) is stored
  ExtraItems,        // more list items than the key takes: the rest are dropped
  CellOutsideTable,  // an attack-box row or column outside the table: the line is dropped
  TextCut,           // a text longer than its field: the reader keeps `kept` bytes
};

class ReadReport {
public:
  virtual void note(ReadNote what, const char* key, const char* value, int kept) = 0;

protected:
  ~ReadReport() = default;
};

}  // namespace tess
