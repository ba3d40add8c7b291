// The key tables: each key fills a field of its own, the file keeps its own names whatever the
// fields are called, and a field's name is no key.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "datafiles/chara_sheet.h"
#include "datafiles/event_file.h"
#include "datafiles/sheet_keys.h"
#include "datafiles/stage_file.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

std::ptrdiff_t offsetIn(const void* record, const void* field) {
  return static_cast<const char*>(field) - static_cast<const char*>(record);
}

// Where each [Motion] key stores, as an offset into the motion; keys stored by a rule of their
// own (the selector, lists, tip cells) are left out.
std::vector<std::pair<std::string, std::ptrdiff_t>> motionKeyFields() {
  std::vector<std::pair<std::string, std::ptrdiff_t>> fields;
  Motion m{};
  for (int i = 0; i < motionKeyCount; ++i) {
    const SheetKey& k = motionKeys[i];
    if (k.motionInt != nullptr) fields.emplace_back(k.name, offsetIn(&m, &k.motionInt(m)));
    else if (k.motionFloat != nullptr) fields.emplace_back(k.name, offsetIn(&m, &k.motionFloat(m)));
    else if (k.motionFlag != nullptr) fields.emplace_back(k.name, offsetIn(&m, &k.motionFlag(m)));
    else if (k.textField != nullptr) fields.emplace_back(k.name, offsetIn(&m, &(m.*k.textField)));
    else if (k.tipTable != nullptr) fields.emplace_back(k.name, offsetIn(&m, &(m.*k.tipTable)));
  }
  return fields;
}

TEST(SheetKeys, EachMotionKeyStoresIntoAFieldOfItsOwn) {
  std::set<std::ptrdiff_t> seen;
  for (const auto& [name, offset] : motionKeyFields())
    EXPECT_TRUE(seen.insert(offset).second) << name << " stores where another key does";
}

// A key read by one of the plain rules has the field that rule stores into.
TEST(SheetKeys, EachMotionKeyHasTheFieldItsRuleNeeds) {
  for (int i = 0; i < motionKeyCount; ++i) {
    const SheetKey& k = motionKeys[i];
    switch (k.rule) {
      case KeyRule::Integer:
      case KeyRule::Clamped:
      case KeyRule::IntegerOrJump: EXPECT_NE(k.motionInt, nullptr) << k.name; break;
      case KeyRule::FloatInteger: EXPECT_NE(k.motionFloat, nullptr) << k.name; break;
      case KeyRule::Flag: EXPECT_NE(k.motionFlag, nullptr) << k.name; break;
      case KeyRule::Text: EXPECT_NE(k.textField, nullptr) << k.name; break;
      case KeyRule::TipCell: EXPECT_NE(k.tipTable, nullptr) << k.name; break;
      default: break;  // the selector and the lists store by rules of their own
    }
  }
}

TEST(SheetKeys, EachStageKeyStoresIntoAFieldOfItsOwn) {
  std::set<std::ptrdiff_t> seen;
  StageInfo s{};
  for (int i = 0; i < stageKeyCount; ++i) {
    const SheetKey& k = stageKeys[i];
    std::ptrdiff_t at = -1;
    if (k.stageField != nullptr) at = offsetIn(&s, &(s.*k.stageField));
    else if (k.stageText != nullptr) at = offsetIn(&s, &(s.*k.stageText));
    else continue;  // Enemy, Boss: places of their own
    EXPECT_TRUE(seen.insert(at).second) << k.name << " stores where another key does";
  }
}

class SheetKeysRead : public WorldTest {
protected:
  void SetUp() override { resetWorld(world); }
  void motionLines(std::initializer_list<const char*> text, ReadReport* report = nullptr) {
    for (const char* l : {"[Chara]", "[Motion]", "MotionID=3"}) parseCharaSheetLine(world, world, l, report);
    for (const char* l : text) parseCharaSheetLine(world, world, l, report);
    for (const char* l : {"[/Motion]", "[/Chara]"}) parseCharaSheetLine(world, world, l, report);
  }
};

// Every key with a field of its own, read alone from a sheet, lands in that field and nowhere else.
TEST_F(SheetKeysRead, EveryMotionKeyReadsBackFromItsField) {
  for (const auto& [name, offset] : motionKeyFields()) {
    resetWorld(world);
    const bool tip = name.rfind("AttackAreaTip", 0) == 0;
    const std::string line = name + (tip ? "=0,0,7" : name == "gfile" ? "=media\\k.png" : "=7");
    motionLines({line.c_str()});
    const Motion& m = player(world).MotionTable[3];
    const char* field = reinterpret_cast<const char*>(&m) + offset;
    const SheetKey* key = findSheetKey(motionKeys, motionKeyCount, name.c_str());
    const bool flag = key->rule == KeyRule::Flag;
    if (name == "gfile") {
      EXPECT_STREQ(field, "media\\k.png");
    } else if (flag) {
      bool v;
      std::memcpy(&v, field, sizeof v);
      EXPECT_TRUE(v) << name;
    } else if (name.rfind("atari_", 0) == 0) {
      float v;
      std::memcpy(&v, field, sizeof v);
      EXPECT_EQ(v, 7.0f) << name;
    } else {
      int v;
      std::memcpy(&v, field, sizeof v);
      EXPECT_EQ(v, 7) << name;
    }
    // nothing else of the motion changed
    Motion expected{};
    std::memcpy(reinterpret_cast<char*>(&expected) + offset, field,
                name == "gfile" ? sizeof m.SheetFile : flag ? sizeof(bool) : 4);
    EXPECT_EQ(std::memcmp(&expected, &m, sizeof m), 0) << name << " wrote outside its field";
  }
}

struct Heard : ReadReport {
  std::vector<std::string> unknown;
  void note(ReadNote what, const char* key, const char*, int) override {
    if (what == ReadNote::UnknownKey) unknown.emplace_back(key);
  }
};

// The fields' names are the game's own: a sheet that writes them is writing unknown keys, which
// the reader reports and stores nowhere, as it does any other unknown key.
TEST_F(SheetKeysRead, AFieldsNameIsNoKey) {
  Heard heard;
  motionLines({"CellX=5", "SheetFile=media\\a.png", "BodyOffset=3", "HitOffset.left=4", "Replaceable=1",
               "SpeedRise=9", "LaunchTick=2", "gX=1"},
              &heard);
  const std::vector<std::string> want = {"CellX",      "SheetFile",  "BodyOffset", "HitOffset.left",
                                         "Replaceable", "SpeedRise", "LaunchTick", "gX"};
  EXPECT_EQ(heard.unknown, want);
  const Motion zero{};
  EXPECT_EQ(std::memcmp(&zero, &player(world).MotionTable[3], sizeof zero), 0);
}

struct HeardRange : ReadReport {
  std::vector<int> outOfRange;
  void note(ReadNote what, const char*, const char*, int kept) override {
    if (what == ReadNote::OutOfRange) outOfRange.push_back(kept);
  }
};

// The on/off keys read an integer as they always have: 0 (or no number at all) is off and any
// other value is on, a 2 or a -1 too, which the listener hears of as outside 0 to 1. The sheets
// and event files written for the game rely on nothing else, and these cases hold it there.
TEST_F(SheetKeysRead, FlagKeysReadZeroAsOffAndAnyOtherIntegerAsOn) {
  struct Case {
    const char* value;
    bool on;
    bool outOfRange;
  };
  const Case cases[] = {
      {"1", true, false},   {"0", false, false},  {"2", true, true},    {"-1", true, true},
      {"+1", true, false},  {" 1", true, false},  {"1abc", true, false}, {"x", false, false},
      {"", false, false},   {"-0", false, false}, {"99999999999", true, true},
  };
  for (const char* key : {"FAttackOn", "AddJumpBonus", "EventType_Move"}) {
    for (const Case& c : cases) {
      resetWorld(world);
      HeardRange heard;
      const std::string line = std::string(key) + "=" + c.value;
      bool on = false;
      if (std::strcmp(key, "EventType_Move") == 0) {
        for (const char* l : {"[Event]", "StageID=2", "EventID=4", line.c_str(), "[/Event]"})
          parseEventLine(world, world, l, &heard);
        on = world.stageDefinitions[2].Events[4].EventType_Move;
      } else {
        motionLines({line.c_str()}, &heard);
        const Motion& m = player(world).MotionTable[3];
        on = std::strcmp(key, "FAttackOn") == 0 ? m.LaunchesWeapon : m.AddJumpBonus;
      }
      EXPECT_EQ(on, c.on) << line;
      EXPECT_EQ(heard.outOfRange.size(), c.outOfRange ? 1u : 0u) << line;
    }
  }
}

}  // namespace
}  // namespace tess
