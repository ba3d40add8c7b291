// The state digest of replay_checks_digest.h: the dump's values, in its order, fed to FNV-1a
// field by field, with nothing built or converted on the way.
#include "session/replay_checks_digest.h"

#include <cmath>
#include <cstring>

#include "platform/platform.h"
#include "shell/world.h"

namespace tess {
namespace {

// Folds a world's state, the pass number, the sounds started and the console's lines into one
// 64-bit hash. stateDigest drives a single Digest, whose typed calls end in bytes, the one place
// that updates the running hash. The order of those calls decides the result, so moving, adding or
// dropping one makes checks already recorded stop matching.
constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;
// Takes the length's place for a null text, which keeps it apart from an empty one, whose length
// is 0.
constexpr std::uint32_t NoText = 0xffffffffu;
// NaN has many bit patterns, and which one a calculation leaves can vary by processor; hashing one
// for all keeps platforms in agreement.
constexpr std::uint32_t OneNaN = 0x7fc00000u;

class Digest {
public:
  void bytes(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= FnvPrime;
    }
  }
  void u32(std::uint32_t v) {
    // Shifts pick the bytes, so the host's own byte order plays no part: 0x01020304 is fed as 04
    // 03 02 01.
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    bytes(b, 4);
  }
  void u64(std::uint64_t v) {
    u32(static_cast<std::uint32_t>(v));
    u32(static_cast<std::uint32_t>(v >> 32));
  }
  // Only these two: a field of another type does not compile here until the format says how.
  void put(int v) { u32(static_cast<std::uint32_t>(v)); }
  void put(float v) {
    std::uint32_t bits = OneNaN;
    if (!std::isnan(v)) std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
  }
  // a flag hashes as the 0 or 1 it was kept as before it was a bool
  void put(bool v) { put(v ? 1 : 0); }
  void put(double) = delete;
  void put(long long) = delete;
  void text(const char* t) {
    if (!t) {
      u32(NoText);
      return;
    }
    const std::size_t n = std::strlen(t);
    // With the length first, neighbouring texts cannot run together: "ab" then "c" feeds other
    // bytes than "a" then "bc".
    u32(static_cast<std::uint32_t>(n));
    bytes(reinterpret_cast<const unsigned char*>(t), n);
  }
  template <std::size_t N>
  void field(const char (&f)[N]) {
    // Bounded by N because a full array may have no closing zero; characters left over after the
    // first zero change nothing.
    const std::size_t n = strnlen(f, N);
    u32(static_cast<std::uint32_t>(n));
    bytes(reinterpret_cast<const unsigned char*>(f), n);
  }
  // The comma fold runs left to right, so the arguments are hashed in the order written.
  template <typename... T>
  void all(T... v) {
    (put(v), ...);
  }
  std::uint64_t value() const { return h_; }

private:
  std::uint64_t h_ = FnvOffset;
};

// The flags say which fields this window has in the format; an omitted one feeds nothing, not a
// zero.
void menuWindow(Digest& d, const MenuWindow& w, bool column, bool choice, bool child) {
  d.put(w.open);
  if (child) d.put(w.childOpen);
  if (column) d.put(w.cursorColumn);
  d.put(w.cursorRow);
  if (choice) d.put(w.choice);
}

}  // namespace

std::uint64_t stateDigest(const World& w, std::int64_t pass, const std::vector<const char*>& soundsStarted) {
  Digest d;
  d.u64(static_cast<std::uint64_t>(pass));
  d.all(w.GameState, w.playRunning, w.playStarted, w.quitRequest, w.padState.current, w.padState.latched, w.camera.X,
        w.camera.Y);
  const StageInfo& st = w.currentStage;
  d.all(st.StageNumber, st.ActiveCount, st.EnemyCount, st.BossIndex, st.EventCount);
  d.field(st.MapFile);

  const Chara& p = w.chara[0];
  d.all(p.X, p.Y, p.SpeedX, p.SpeedY, p.Facing, p.Life, p.Maxlife, p.Alive, static_cast<int>(p.Status), p.MotionID,
        p.PrevMotionID, p.NonDamageMode, p.DefTotal, p.SpTotal, p.JumpBonus, p.DefBonus, p.KnockBackOn,
        p.KnockBackSpeed, p.SlideSpeed, p.WallLeft, p.WallRight, p.SnapDistance, p.ScreenX, p.ScreenY, p.DrawX,
        p.DrawY);
  d.all(p.Body.left, p.Body.top, p.Body.right, p.Body.bottom, p.Hit.left, p.Hit.top, p.Hit.right, p.Hit.bottom, p.Tip.left,
        p.Tip.top, p.Tip.right, p.Tip.bottom);
  const Motion& m = p.CurrentMotion;
  d.all(m.Ticks, m.Replaceable, m.AnimCounter, m.DivIndex, m.FireNow);
  d.field(p.Name);

  for (const MagicSlot& s : p.MagicSlots) {
    d.text(s.name);
    d.all(static_cast<int>(s.kind), s.available, s.occupied, s.castRequest);
  }
  for (int i = 0; i < EnemySlotCount; ++i) {
    // Slot i sits at chara[i + 1], since chara[0] is the player. Slots are hashed whether Alive or
    // not, so values left in a dead one count too.
    const Chara& e = w.chara[i + 1];
    d.all(e.X, e.Y, e.Life, e.Maxlife, e.Alive, e.MotionID, e.Facing, e.NonDamageMode, e.AIEnabled);
  }
  const ThrownWeapon& t = p.Weapons[0];
  d.all(t.Alive, t.X, t.Y, t.Life, t.Facing, t.SpeedX);

  d.all(w.titleMenu.cursorRow, w.titleMenu.choice);
  menuWindow(d, w.magicMenu, true, true, false);
  d.text(w.magicDescription);
  menuWindow(d, w.pauseMenu, false, true, true);
  menuWindow(d, w.confirmDialog, false, true, false);
  menuWindow(d, w.configMenu, true, false, false);
  d.put(w.statusPanel.open);

  d.all(w.bgmSound.level, w.effectSound.level);
  d.u32(static_cast<std::uint32_t>(soundsStarted.size()));
  // Hashes the characters, not the pointer, whose value may differ from run to run.
  for (const char* s : soundsStarted) d.text(s);
  const int lines = consoleLineCount();
  d.u32(static_cast<std::uint32_t>(lines));
  for (int i = 0; i < lines; ++i) d.text(consoleLine(i));
  return d.value();
}

}  // namespace tess
