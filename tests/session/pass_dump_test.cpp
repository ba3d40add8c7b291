// The dump line of one pass: float numbers that read back exactly, texts in UTF-8, null for
// what is not there, and the values read from the game's records.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/recording/recording_backend.h"
#include "shell/world.h"
#include "session/pass_dump.h"
#include "../support/world_fixture.h"

namespace tess {
namespace {

// Fills the game's records with known values, dumps one pass to JSON and compares the fields by
// key. The fixture resets the world and installs a recording backend before each of its tests, so
// what a dump shows beyond the reset state was put there by the test itself. The float helpers are
// checked apart from the records, first by a round trip through JSON text and then against
// std::to_chars. The remaining tests cover the encoding and bounds of texts and the order of the
// top-level keys.
class PassDump : public WorldTest {
protected:
  void SetUp() override {
    resetWorld(world);
    installBackend(&fake);
  }
  // Installed by address, so it has to live as long as the test that uses it; as a member it does.
  RecordingBackend fake;
};

// Goes through the written text, not the value held in memory, since the digits in the dump are
// what has to bring the float back.
float readBack(const nlohmann::ordered_json& j) {
  return static_cast<float>(nlohmann::json::parse(j.dump()).get<double>());
}

TEST_F(PassDump, FloatsReadBackToTheSameFloat) {
  // Includes negative zero, the smallest denormal (1e-45), the smallest normal and the largest
  // float. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216
  // when the test starts.
  const float values[] = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 55.0f, 200.5f, -12.75f, 1e-45f, 1.17549435e-38f,
                          3.40282347e38f, 16777217.0f, 12345.678f};
  for (float v : values) {
    const float back = readBack(floatJson(v));
    // Compares bytes because == takes -0.0 and 0.0 as equal, which would hide a lost sign.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v << " came back as " << back;
  }
  // Widening the float to a double and writing that would give 0.10000000149011612.
  EXPECT_EQ(floatJson(0.1f).dump(), "0.1") << "the shortest form";
  // JSON has no way to write NaN or infinity as a number, so both become null.
  EXPECT_TRUE(floatJson(std::numeric_limits<float>::quiet_NaN()).is_null());
  EXPECT_TRUE(floatJson(std::numeric_limits<float>::infinity()).is_null());
}

// The browser build writes floats without std::to_chars; its numbers must be the same. The
// cases: short decimals, whole numbers past 2^24 (written out whole), powers of two whose
// shortest decimal lies on the wider side above them, the smallest and largest floats, and
// floats whose shortest decimal needs all nine significant digits a float can need.
TEST(ShortestFloatByPrintf, ReadsAsToCharsDoes) {
  // Given as bit patterns so that each case is exactly the float meant, with no rounding of a
  // decimal literal in between.
  const std::uint32_t bits[] = {0x3dcccccd, 0x3eaaaaab, 0x42dc0000, 0xc14c0000, 0x4b800001, 0x4c001314,
                                0x4c0022d8, 0x6b000000, 0xeb000000, 0x6c800000, 0x00000001, 0x00800000,
                                0x7f7fffff, 0x3f800000, 0x00000000, 0x80000000, 0x5f000000, 0x1c000000,
                                0x47f12b8b, 0x447df8e1, 0x4125356b};
  int nineDigits = 0;
  for (std::uint32_t b : bits) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    char text[64];
    // to_chars writes no terminator, so one byte is held back for the zero that strtod needs.
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, v);
    ASSERT_EQ(ec, std::errc());
    *end = '\0';
    int digits = 0;
    // Stops at the exponent, whose digits are not part of the count: 1e-45 counts as one digit.
    for (const char* c = text; *c != '\0' && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
    nineDigits += digits == 9;
    // strtod keeps the decimal as a double, so the two must agree on the decimal itself. Another
    // decimal that merely rounds to the same float would fail.
    EXPECT_EQ(shortestFloatByPrintf(v), std::strtod(text, nullptr)) << std::hex << b << " is " << text;
  }
  EXPECT_GE(nineDigits, 3) << "the cases that need nine digits";
}

TEST_F(PassDump, ValuesComeFromTheRecords) {
  world.GameState = StatePlay;
  world.playRunning = 1;
  world.padState = PadState{0x14, -1};
  world.camera = Camera{320, 16};
  world.currentStage.StageNumber = 2;
  world.currentStage.EnemyCount = 4;
  std::strcpy(world.currentStage.MapFile, "stage\\stage0102.dat");
  Chara& p = player(world);
  // The fractions here, .5 and .25, are exact in binary, so the dumped numbers can be compared
  // with == below.
  p.X = 55.5f;
  p.Body.right = 70.25f;
  p.Tip.bottom = 9;
  p.CurrentMotion.Ticks = 3;
  p.MotionID = 4;
  p.PrevMotionID = 6;
  p.Weapons[0].Alive = 1;
  p.Weapons[0].SpeedX = -8;
  // Enemy slots run from 0 to 30, so this is the last one; a dump that stopped a slot early would
  // miss it.
  enemy(world, 30).Life = 5;
  enemy(world, 30).X = 1000.0f;
  static const char heal[] = "Heal";
  p.MagicSlots[1].name = heal;
  p.MagicSlots[1].occupied = 1;
  world.pauseMenu.childOpen = 1;
  world.configMenu.cursorColumn = 2;
  world.bgmSound.level = 7;
  consolePrint("one %d", 1);

  // The pass number and the names of the started sounds are handed in by the caller; the other
  // values checked below come from the world and the console.
  const auto j = dumpPass(world, 12, {"bgm", "effect"});
  EXPECT_EQ(j["pass"], 12);
  EXPECT_EQ(j["GameState"], StatePlay);
  EXPECT_EQ(j["playRunning"], 1);
  EXPECT_EQ(j["pad"]["current"], 0x14);
  EXPECT_EQ(j["pad"]["latched"], -1);
  EXPECT_EQ(j["camera"]["X"], 320);
  EXPECT_EQ(j["stage"]["StageNumber"], 2);
  EXPECT_EQ(j["stage"]["EnemyCount"], 4);
  EXPECT_EQ(j["stage"]["MapFile"], "stage\\stage0102.dat");
  EXPECT_EQ(j["player"]["X"], 55.5);
  EXPECT_EQ(j["player"]["BodyRight"], 70.25);
  EXPECT_EQ(j["player"]["TipBottom"], 9);
  EXPECT_EQ(j["player"]["motion"]["Ticks"], 3);
  EXPECT_EQ(j["player"]["MotionID"], 4);
  EXPECT_EQ(j["player"]["PrevMotionID"], 6);
  EXPECT_EQ(j["weapon"]["Alive"], 1);
  EXPECT_EQ(j["weapon"]["SpeedX"], -8);
  // The dump is const, and indexing a const JSON array past its end is undefined, so the size has
  // to be certain before slot 30 is read.
  ASSERT_EQ(j["enemies"].size(), 31u);
  EXPECT_EQ(j["enemies"][30]["slot"], 30);
  EXPECT_EQ(j["enemies"][30]["Life"], 5);
  EXPECT_EQ(j["enemies"][30]["X"], 1000.0);
  ASSERT_EQ(j["magicSlots"].size(), 3u);
  EXPECT_TRUE(j["magicSlots"][0]["name"].is_null()) << "an empty slot has no name";
  EXPECT_EQ(j["magicSlots"][1]["name"], "Heal");
  EXPECT_EQ(j["magicSlots"][1]["occupied"], 1);
  EXPECT_TRUE(j["menus"]["magic"]["description"].is_null());
  EXPECT_EQ(j["menus"]["pause"]["childOpen"], 1);
  EXPECT_EQ(j["menus"]["config"]["cursorColumn"], 2);
  EXPECT_EQ(j["sound"]["bgmLevel"], 7);
  EXPECT_EQ(j["sound"]["started"], nlohmann::ordered_json::array({"bgm", "effect"}));
  EXPECT_EQ(j["console"], nlohmann::ordered_json::array({"one 1"}));
}

TEST_F(PassDump, DataFileTextsAreWrittenAsUtf8) {
  // "テスト" in Shift-JIS, as the character sheet gives a name.
  std::strcpy(player(world).Name, "\x83\x65\x83\x58\x83\x67");
  // Unlike the name, which is converted from Shift-JIS, this text is UTF-8 already and must come
  // out unchanged; converting it too would garble it.
  static const char description[] = "体力を回復する";
  world.magicDescription = description;
  const auto j = dumpPass(world, 0, {});
  EXPECT_EQ(j["player"]["Name"], "テスト");
  EXPECT_EQ(j["menus"]["magic"]["description"], "体力を回復する");
}

TEST_F(PassDump, TextFieldsWithoutAnEndStayInsideTheirRecord) {
  // Fills the whole array and leaves no terminating zero. The dump has to stop at the field's
  // size, as a plain C string read would run on into whatever follows it.
  std::memset(player(world).Name, 'n', sizeof player(world).Name);
  std::memset(world.currentStage.MapFile, 'm', sizeof world.currentStage.MapFile);
  const auto j = dumpPass(world, 0, {});
  EXPECT_EQ(j["player"]["Name"], std::string(sizeof player(world).Name, 'n'));
  EXPECT_EQ(j["stage"]["MapFile"], std::string(sizeof world.currentStage.MapFile, 'm'));
}

TEST_F(PassDump, KeysKeepTheirOrder) {
  const auto j = dumpPass(world, 0, {});
  // Collects the keys as the iterator meets them, which for ordered_json is the order of
  // insertion; plain nlohmann::json would sort them by name. Comparing whole lists also catches a
  // key that is added or dropped.
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"pass", "GameState", "playRunning", "playStarted", "quitRequest", "pad",
                                            "camera", "stage", "player", "magicSlots", "enemies", "weapon", "menus",
                                            "sound", "console"}));
}

}  // namespace
}  // namespace tess
