// Reads the player's character sheet ("chara\chara.dat") into the player's record: the
// [Status] values and the [Motion] blocks; then loads the sprite sheet of every motion.
// The section flags and the motion selector live in world.charaReader for the whole run.
#include "datafiles/chara_sheet.h"

#include <cstring>

#include "characters/saturating_math.h"
#include "datafiles/sheet_values.h"
#include "platform/platform.h"
#include "shell/world.h"

namespace tess {
namespace {

constexpr int LineBufferBytes = 60;
constexpr int KeyBytes = 64;
constexpr int ValueBytes = 128;
constexpr int NoMotionSelected = -1;  // after a "MotionID" outside 0..9 its keys go nowhere
constexpr int SheetRows = 2;

struct Field {
  const char* key;
  int Motion::*field;
};

// The [Motion] keys that store one decimal integer as it stands.
const Field motionIntegers[] = {
    {"gx", &Motion::gx},
    {"gy", &Motion::gy},
    {"gWidth", &Motion::gWidth},
    {"gHeight", &Motion::gHeight},
    {"x1", &Motion::x1},
    {"y1", &Motion::y1},
    {"x2", &Motion::x2},
    {"y2", &Motion::y2},
    {"centerx", &Motion::centerx},
    {"centery", &Motion::centery},
    {"vd", &Motion::vd},
    {"vx", &Motion::vx},
    {"MotionTime", &Motion::MotionTime},
    {"NextMotionID", &Motion::NextMotionID},
    {"atari_x2", &Motion::atari_x2},
    {"atari_y2", &Motion::atari_y2},
    {"FAttackOn", &Motion::FAttackOn},
    {"AttackDamage", &Motion::AttackDamage},
    {"AttackKnockBack", &Motion::AttackKnockBack},
};

struct TipTable {
  const char* key;
  int (Motion::*table)[TipRows][TipColumns];
};

const TipTable tipTables[] = {
    {"AttackAreaTipX", &Motion::AttackAreaTipX},
    {"AttackAreaTipY", &Motion::AttackAreaTipY},
    {"AttackAreaTipWidth", &Motion::AttackAreaTipWidth},
    {"AttackAreaTipHeight", &Motion::AttackAreaTipHeight},
};

void applyStatus(Chara& c, const char* key, const char* value) {
  if (std::strcmp(key, "Name") == 0) copyTextField(c.Name, TextFieldBytes, value);
  else if (std::strcmp(key, "Maxlife") == 0) c.Maxlife = parseDecimal(value);
  else if (std::strcmp(key, "Sp") == 0) c.Sp = parseDecimal(value);
  else if (std::strcmp(key, "Defence") == 0) c.Defence = parseDecimal(value);
  else if (std::strcmp(key, "Jump") == 0) c.Jump = parseDecimal(value);
}

void applyMotion(Chara& c, CharaSheetReader& reader, const char* key, const char* value) {
  if (std::strcmp(key, "MotionID") == 0) {
    const int id = parseDecimal(value);
    if (id >= 0 && id < MotionCount) {
      reader.currentMotionId = id;
      c.MotionDefined[id] = 1;
    } else {
      reader.currentMotionId = NoMotionSelected;
    }
    return;
  }
  if (reader.currentMotionId < 0 || reader.currentMotionId >= MotionCount) return;
  Motion& m = c.MotionTable[reader.currentMotionId];

  for (const Field& f : motionIntegers) {
    if (std::strcmp(key, f.key) == 0) {
      m.*f.field = parseDecimal(value);
      return;
    }
  }
  if (std::strcmp(key, "animpat") == 0) {
    m.animpat = clampInt(parseDecimal(value), 0, AnimCellCount);
  } else if (std::strcmp(key, "AnimStart") == 0) {
    m.AnimStart = clampInt(parseDecimal(value), 0, AnimCellCount - 1);
  } else if (std::strcmp(key, "vy") == 0) {
    m.vy = std::strcmp(value, "Jump") == 0 ? c.Jump : parseDecimal(value);
  } else if (std::strcmp(key, "gfile") == 0) {
    copyTextField(m.gfile, TextFieldBytes, value);
  } else if (std::strcmp(key, "atari_x1") == 0) {
    m.atari_x1 = static_cast<float>(parseDecimal(value));
  } else if (std::strcmp(key, "atari_y1") == 0) {
    m.atari_y1 = static_cast<float>(parseDecimal(value));
  } else if (std::strcmp(key, "FAttack") == 0) {
    int items[2] = {};
    const int n = parseIntList(value, items, 2);
    if (n >= 1) m.FAttack = items[0];
    if (n >= 2) m.FAttackWeapon = items[1];
  } else if (std::strcmp(key, "AttackMotionDivTime") == 0) {
    // the first value into entry 0, each further one into the next; values past eight are dropped
    parseIntList(value, m.AttackMotionDivTime, DivTimeCount);
  } else {
    for (const TipTable& t : tipTables) {
      if (std::strcmp(key, t.key) != 0) continue;
      int items[3] = {};
      // row, column, value: a short list or a cell outside the table is ignored
      if (parseIntList(value, items, 3) == 3 && items[0] >= 0 && items[0] < TipRows && items[1] >= 0 &&
          items[1] < TipColumns)
        (m.*t.table)[items[0]][items[1]] = items[2];
      return;
    }
  }
}

}  // namespace

void parseCharaSheetLine(const char* line) {
  if (line == nullptr) return;
  CharaSheetReader& reader = world.charaReader;
  if (std::strstr(line, "[Chara]")) reader.InChara = 1;
  if (std::strstr(line, "[/Chara]")) reader.InChara = 0;
  if (std::strstr(line, "[Status]")) reader.InStatus = 1;
  if (std::strstr(line, "[/Status]")) reader.InStatus = 0;
  if (std::strstr(line, "[Motion]")) reader.InMotion = 1;
  if (std::strstr(line, "[/Motion]")) reader.InMotion = 0;
  if (reader.InChara == 0) return;

  char key[KeyBytes];
  char value[ValueBytes];
  const bool hasValue = splitKeyValue(line, key, KeyBytes, value, ValueBytes);
  Chara& p = player();
  if (reader.InStatus == 1 && hasValue) applyStatus(p, key, value);
  if (reader.InMotion == 0) return;
  if (hasValue) applyMotion(p, reader, key, value);
}

void readCharaSheet() {
  const int file = openFile("chara\\chara.dat");
  if (file == 0) {
    consolePrint("読み込みエラーCharax%d", 0);
    return;
  }
  char line[LineBufferBytes];
  while (readLine(line, LineBufferBytes, file) >= 0) parseCharaSheetLine(line);
  closeFile(file);
}

void loadMotionSheet(Motion& motion) {
  const int cells = clampInt(motion.animpat, 0, AnimCellCount);
  loadDividedImage(motion.gfile, cells, cells, SheetRows, motion.gWidth, motion.gHeight, motion.Images);
  motion.ImagesRef = motion.Images;
}

void loadMotionSheets() {
  Chara& p = player();
  for (int id = 0; id < MotionCount; ++id)
    if (p.MotionDefined[id] == 1) loadMotionSheet(p.MotionTable[id]);
}

}  // namespace tess
