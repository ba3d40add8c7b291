// The dump of one pass: every value named as in the game's records (world.h, chara.h), read
// after the pass's flip. Texts from the data files are Shift-JIS inside the game and are
// converted here; the game's own texts and the console lines are UTF-8 already.
#include "session/pass_dump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "platform/platform.h"
#include "shell/world.h"

namespace tess {
namespace {

using Json = nlohmann::ordered_json;

// A fixed-size text field of a record, which need not end in a zero, as UTF-8.
template <std::size_t N>
Json legacyField(const char (&field)[N]) {
  char bounded[N + 1];
  const std::size_t n = strnlen(field, N);
  std::memcpy(bounded, field, n);
  bounded[n] = '\0';
  char utf8[N * 3 + 1];
  legacyToUtf8(bounded, utf8, sizeof utf8);
  return utf8;
}

// The record's on/off fields are written as the 0 and 1 they were before they were bools.
int flag(bool on) { return on ? 1 : 0; }

Json gameText(const char* text) { return text ? Json(text) : Json(nullptr); }

void bodyBox(Json& j, const CharaBody& b) {
  j["BodyLeft"] = floatJson(b.Body.left);
  j["BodyTop"] = floatJson(b.Body.top);
  j["BodyRight"] = floatJson(b.Body.right);
  j["BodyBottom"] = floatJson(b.Body.bottom);
  j["HitLeft"] = floatJson(b.Hit.left);
  j["HitTop"] = floatJson(b.Hit.top);
  j["HitRight"] = floatJson(b.Hit.right);
  j["HitBottom"] = floatJson(b.Hit.bottom);
  j["TipLeft"] = b.Tip.left;
  j["TipTop"] = b.Tip.top;
  j["TipRight"] = b.Tip.right;
  j["TipBottom"] = b.Tip.bottom;
}

Json playerJson(const Chara& p) {
  Json j;
  j["X"] = floatJson(p.X);
  j["Y"] = floatJson(p.Y);
  j["SpeedX"] = p.SpeedX;
  j["SpeedY"] = p.SpeedY;
  j["Facing"] = p.Facing;
  j["Life"] = p.Life;
  j["Maxlife"] = p.Maxlife;
  j["Alive"] = flag(p.Alive);
  j["Status"] = static_cast<int>(p.Status);
  j["MotionID"] = p.MotionID;
  j["PrevMotionID"] = p.PrevMotionID;
  j["NonDamageMode"] = p.NonDamageMode;
  j["DefTotal"] = p.DefTotal;
  j["SpTotal"] = p.SpTotal;
  j["JumpBonus"] = p.JumpBonus;
  j["DefBonus"] = p.DefBonus;
  j["KnockBackOn"] = flag(p.KnockBackOn);
  j["KnockBackSpeed"] = p.KnockBackSpeed;
  j["SlideSpeed"] = p.SlideSpeed;
  j["WallLeft"] = p.WallLeft;
  j["WallRight"] = p.WallRight;
  j["SnapDistance"] = p.SnapDistance;
  j["ScreenX"] = p.ScreenX;
  j["ScreenY"] = p.ScreenY;
  j["DrawX"] = p.DrawX;
  j["DrawY"] = p.DrawY;
  bodyBox(j, p);
  const Motion& m = p.CurrentMotion;
  j["motion"] = Json{{"Ticks", m.Ticks},
                     {"Input_Motion", flag(m.Replaceable)},
                     {"AnimCounter", m.AnimCounter},
                     {"DivIndex", m.DivIndex},
                     {"FireNow", flag(m.FireNow)}};
  j["Name"] = legacyField(p.Name);
  return j;
}

Json menuWindow(const MenuWindow& w, bool column, bool choice, bool child) {
  Json j;
  j["open"] = flag(w.open);
  if (child) j["childOpen"] = flag(w.childOpen);
  if (column) j["cursorColumn"] = w.cursorColumn;
  j["cursorRow"] = w.cursorRow;
  if (choice) j["choice"] = w.choice;
  return j;
}

}  // namespace

// That form has the fewest significant digits that read back to the float, the nearest such
// decimal; it is written out whole when that is no longer than the exponent form, which for a
// whole number prints it exactly.
double shortestFloatByPrintf(float value) {
  char text[64];
  int digits = 1;
  for (; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
    // Just above a power of two the gap below is half the gap above, so the decimal one step
    // up or down may read back where the nearest one does not.
    char* exponentAt = std::strchr(text, 'e');
    const int exponent = std::atoi(exponentAt + 1);
    *exponentAt = '\0';
    char mantissaDigits[32];
    std::size_t n = 0;
    for (const char* p = text; *p != '\0' && n + 1 < sizeof mantissaDigits; ++p)
      if (*p != '.') mantissaDigits[n++] = *p;
    mantissaDigits[n] = '\0';
    const long long mantissa = std::atoll(mantissaDigits);
    bool found = false;
    for (const long long step : {1LL, -1LL}) {
      char neighbour[64];
      std::snprintf(neighbour, sizeof neighbour, "%llde%d", mantissa + step, exponent - (digits - 1));
      if (std::strtof(neighbour, nullptr) == value) {
        std::memcpy(text, neighbour, sizeof neighbour);
        found = true;
        break;
      }
    }
    if (found) break;
  }
  constexpr int ExponentChars = 4;  // "e", its sign and two digits
  const int exponentFormLength = digits + (digits > 1 ? 1 : 0) + ExponentChars;
  if (std::fabs(value) >= 1 && std::trunc(value) == value) {
    char whole[64];
    const int wholeLength = std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
    if (wholeLength <= exponentFormLength) return static_cast<double>(value);
  }
  return std::strtod(text, nullptr);
}

Json floatJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The shortest decimal that reads back to this float; as a double it prints the same way.
#if defined(__cpp_lib_to_chars)
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
#else
  return shortestFloatByPrintf(value);
#endif
}

Json dumpPass(const World& world, std::int64_t pass, const std::vector<const char*>& soundsStarted) {
  Json j = dumpPassAsOf01(world, pass, soundsStarted);
  // keys added since 0.1 go here, after 0.1's
  return j;
}

Json dumpPassAsOf01(const World& world, std::int64_t pass, const std::vector<const char*>& soundsStarted) {
  const World& w = world;
  Json j;
  j["pass"] = pass;
  j["GameState"] = static_cast<int>(w.GameState);
  j["playRunning"] = flag(w.playRunning);
  j["playStarted"] = flag(w.playStarted);
  j["quitRequest"] = flag(w.quitRequest);
  j["pad"] = Json{{"current", w.padState.current}, {"latched", w.padState.latched}};
  j["camera"] = Json{{"X", w.camera.X}, {"Y", w.camera.Y}};
  const StageInfo& st = w.currentStage;
  j["stage"] = Json{{"StageNumber", st.StageNumber}, {"ActiveCount", st.ActiveCount},
                    {"EnemyCount", st.EnemyCount},   {"BossIndex", st.BossIndex},
                    {"EventCount", st.EventCount},   {"MapFile", legacyField(st.MapFile)}};
  const Chara& p = w.chara[0];
  j["player"] = playerJson(p);

  Json slots = Json::array();
  for (const MagicSlot& s : p.MagicSlots)
    slots.push_back(Json{{"name", gameText(s.name)},
                         {"kind", static_cast<int>(s.kind)},
                         {"available", flag(s.available)},
                         {"occupied", flag(s.occupied)},
                         {"castRequest", flag(s.castRequest)}});
  j["magicSlots"] = slots;

  Json enemies = Json::array();
  for (int i = 0; i < EnemySlotCount; ++i) {
    const Chara& e = w.chara[i + 1];
    enemies.push_back(Json{{"slot", i},
                           {"X", floatJson(e.X)},
                           {"Y", floatJson(e.Y)},
                           {"Life", e.Life},
                           {"Maxlife", e.Maxlife},
                           {"Alive", flag(e.Alive)},
                           {"MotionID", e.MotionID},
                           {"Facing", e.Facing},
                           {"NonDamageMode", e.NonDamageMode},
                           {"AIEnabled", flag(e.AIEnabled)}});
  }
  j["enemies"] = enemies;

  const ThrownWeapon& t = p.Weapons[0];
  j["weapon"] = Json{{"Alive", flag(t.Alive)}, {"X", floatJson(t.X)}, {"Y", floatJson(t.Y)},
                     {"Life", t.Life},   {"Facing", t.Facing},  {"SpeedX", t.SpeedX}};

  Json menus;
  menus["title"] = Json{{"cursorRow", w.titleMenu.cursorRow}, {"choice", w.titleMenu.choice}};
  Json magic = menuWindow(w.magicMenu, true, true, false);
  magic["description"] = gameText(w.magicDescription);
  menus["magic"] = magic;
  menus["pause"] = menuWindow(w.pauseMenu, false, true, true);
  menus["confirm"] = menuWindow(w.confirmDialog, false, true, false);
  menus["config"] = menuWindow(w.configMenu, true, false, false);
  menus["status"] = Json{{"open", flag(w.statusPanel.open)}};
  j["menus"] = menus;

  Json started = Json::array();
  for (const char* s : soundsStarted) started.push_back(s);
  j["sound"] = Json{{"bgmLevel", w.bgmSound.level}, {"effectLevel", w.effectSound.level}, {"started", started}};

  Json console = Json::array();
  for (int i = 0; i < consoleLineCount(); ++i) console.push_back(consoleLine(i));
  j["console"] = console;
  return j;
}

}  // namespace tess
