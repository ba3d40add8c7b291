// The first-time player of newcomer.h: what it sees ahead of the hero each frame and how late
// and how unevenly it answers.
#include "newcomer.h"

#include "characters/tile_collision.h"
#include "core/pad_bits.h"
#include "core/saturating_math.h"
#include "shell/game.h"
#include "shell/world.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace newcomer {

namespace {

constexpr int Tile = tess::TileSize;

bool solidAt(float x, float y, const tess::World& world) { return tess::tileSolid(tess::truncToInt(x) / Tile, tess::truncToInt(y) / Tile, world); }
bool hurtsAt(float x, float y, const tess::World& world) {
  return tess::tileAttrAt(tess::truncToInt(x) / Tile, tess::truncToInt(y) / Tile, world).Damage > 0;
}

bool standing(const tess::Chara& p, const tess::World& world) {
  if (p.SpeedY != 0) return false;
  return solidAt(p.Body.left + 1, p.Body.bottom + 1, world) || solidAt(p.Body.right - 1, p.Body.bottom + 1, world);
}

// A wall within `look` pixels ahead, as high as the hero's body.
bool wallAhead(const tess::Chara& p, int dir, int look, const tess::World& world) {
  const float front = dir > 0 ? p.Body.right + static_cast<float>(look) : p.Body.left - static_cast<float>(look);
  for (float y = p.Body.top + 2; y < p.Body.bottom - 1; y += 16)
    if (solidAt(front, y, world)) return true;
  return solidAt(front, p.Body.bottom - 2, world);
}

// No floor, or a harmful one, within `look` pixels ahead of the feet.
bool gapAhead(const tess::Chara& p, int dir, int look, const tess::World& world) {
  for (int d = look; d >= std::min(look, 0); d -= 8) {
    const float x = dir > 0 ? p.Body.right + static_cast<float>(d) : p.Body.left - static_cast<float>(d);
    const float under = p.Body.bottom + 1;
    if (!solidAt(x, under, world) || hurtsAt(x, under, world) || hurtsAt(x, under - Tile, world)) return true;
  }
  return false;
}

// A living guard or the warden within reach of the sword, ahead and level with the hero.
bool foeAhead(const tess::Chara& p, int dir, const tess::World& world) {
  for (int i = 0; i < world.currentStage.ActiveCount; ++i) {
    const tess::Chara& e = tess::enemy(world, i);
    if (e.Alive == 0 || e.Life <= 0) continue;
    if (e.Body.bottom < p.Body.top || e.Body.top > p.Body.bottom) continue;
    const float gap = dir > 0 ? e.Body.left - p.Body.right : p.Body.left - e.Body.right;
    if (gap > -20 && gap < 56) return true;
  }
  return false;
}

// A living guard on the far side of a gap ahead, near where a jump would land.
bool guardWhereItLands(const tess::Chara& p, int dir, const tess::World& world) {
  for (int i = 0; i < world.currentStage.EnemyCount && i < world.currentStage.ActiveCount; ++i) {
    const tess::Chara& e = tess::enemy(world, i);
    if (e.Alive == 0 || e.Life <= 0 || e.Body.bottom < p.Body.top || e.Body.top > p.Body.bottom + 40) continue;
    const float ahead = dir > 0 ? e.Body.left - p.Body.right : p.Body.left - e.Body.right;
    if (ahead > 40 && ahead < 220) return true;
  }
  return false;
}

class Player {
 public:
  Player(unsigned seed, const Habits& h) : random_(seed * 2654435761u + 12345u), habits_(h) {}

  int decide(const tess::World& world, int dir) {
    const tess::Chara& p = tess::player(world);
    if (pause_ > 0) {
      --pause_;
      return 0;
    }
    if (cooldown_ > 0) --cooldown_;
    if (dir == 0) dir = p.Facing;
    const int walk = dir > 0 ? tess::PadRight : tess::PadLeft;
    // it stops now and then, on firm ground, to look around
    if (standing(p, world) && below(habits_.pauseOneIn) == 0) pause_ = 6 + below(25);

    // an answer already chosen waits out its reaction time
    if (pending_ != 0) {
      if (--wait_ > 0) return walk;
      const int word = pending_;
      pending_ = 0;
      return word;
    }
    if (!standing(p, world)) return walk;

    // low on life: a Heal from the first slot that still holds one
    if (habits_.heals && p.Life < p.Maxlife * 2 / 5 && cooldown_ == 0) {
      constexpr int buttons[tess::MagicSlotCount] = {tess::PadButton1, tess::PadButton2, tess::PadButton3};
      for (int s = 0; s < tess::MagicSlotCount; ++s)
        if (p.MagicSlots[s].available != 0 && p.MagicSlots[s].occupied != 0) {
          cooldown_ = 30;
          return tess::PadMagic | buttons[s];
        }
    }

    if (foeAhead(p, dir, world) && cooldown_ == 0) {
      cooldown_ = habits_.mashMin + below(habits_.mashMax - habits_.mashMin + 1);
      return schedule(tess::PadButton1, walk);
    }
    // a jump is timed by eye, early or late by up to so many pixels, judged afresh after each jump
    if (!judged_) {
      look_ = below(habits_.jumpEarly + habits_.jumpLate + 1) - habits_.jumpLate;
      judged_ = true;
    }
    if (wallAhead(p, dir, std::max(2, look_ / 2 + 2), world) || gapAhead(p, dir, look_, world)) {
      // a guard where the jump comes down: wait a while for it to walk off
      if (gapAhead(p, dir, look_, world) && waited_ < habits_.patience && guardWhereItLands(p, dir, world)) {
        ++waited_;
        return 0;
      }
      judged_ = false;
      waited_ = 0;
      return walk | tess::PadUp;
    }

    // stuck against something: jump where it stands
    if (std::fabs(p.X - lastX_) > 6.0f) {
      lastX_ = p.X;
      still_ = 0;
    } else if (++still_ > 90) {
      still_ = 0;
      return walk | tess::PadUp;
    }
    return walk;
  }

 private:
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }
  int schedule(int word, int walk) {
    wait_ = below(habits_.reactionMax + 1);
    if (wait_ == 0) return word;
    pending_ = word;
    return walk;
  }

  std::mt19937 random_;
  Habits habits_;
  int pause_ = 0, cooldown_ = 0, pending_ = 0, wait_ = 0, still_ = 0, look_ = 0, waited_ = 0;
  bool judged_ = false;
  float lastX_ = 0.0f;
};

}  // namespace

Habits practised() {
  Habits h;
  h.reactionMax = 0;
  h.jumpEarly = 6;
  h.jumpLate = 0;
  h.mashMin = h.mashMax = 15;
  h.pauseOneIn = 1 << 30;
  h.patience = 240;
  h.heals = true;
  return h;
}

Outcome play(tess::World& world, unsigned seed, const Habits& habits, const Heading& heading, const Goal& goal, int& pad,
             long maxPasses, bool fromTitle, std::vector<int>* played) {
  Outcome out;
  auto pass = [&](int word) {
    pad = word;
    ++out.passes;
    if (played) played->push_back(word);
    return tess::runMainLoopPass(world);
  };
  // "Start", a Heal into each slot, up to "OK", "OK"
  if (fromTitle)
  for (int w : std::initializer_list<int>{0, 0, tess::PadButton1, 0, tess::PadButton1, 0, tess::PadButton1, 0, tess::PadButton1, 0,
                tess::PadUp, 0, tess::PadButton1, 0})
    if (!pass(w)) return out;
  Player player(seed, habits);
  int lastDamageFromTile = 0;
  bool down = false;
  long sinceRestart = 1000;
  while (out.passes < maxPasses) {
    out.lastX = tess::player(world).X;
    out.lastY = tess::player(world).Y;
    if (world.GameState == tess::StatePlay && goal(world)) {
      out.cleared = true;
      return out;
    }
    const int word = world.GameState == tess::StatePlay ? player.decide(world, heading(world)) : 0;
    const int lifeBefore = tess::player(world).Life;
    const int nonDamageBefore = tess::player(world).NonDamageMode;
    if (!pass(word)) return out;
    const tess::Chara& p = tess::player(world);
    if (p.Life < lifeBefore && nonDamageBefore == 0)
      lastDamageFromTile = p.KnockBackOn == 0 ? 1 : 0;  // a sword or a guard's blow knocks back
    // a hero that dies on lava can die once more in the first frame after the restart, before
    // its feet are looked at again: that is the same attempt
    if (p.Life <= 0 && !down && sinceRestart > 2) {
      ++out.deaths;
      out.lavaDeaths += lastDamageFromTile;
    }
    down = p.Life <= 0;
    sinceRestart = world.GameState == tess::StateRestart ? 0 : sinceRestart + 1;
  }
  return out;
}

Heading stageOneHeading() {
  return [](const tess::World& world) {
    const tess::Chara& p = tess::player(world);
    if (p.Y < 700.0f && p.X < 3580.0f) return 1;  // the upper valleys, east to the shaft
    if (p.Y < 700.0f) return p.Body.bottom < 500.0f ? -1 : 1;  // down its ledges, right, left
    const tess::Chara& w = tess::enemy(world, world.currentStage.BossIndex);
    if (w.Alive != 0 && w.Life > 0) return w.X < p.X ? -1 : 1;
    // the door behind where the warden stood
    const float door = static_cast<float>(world.currentStage.Events[0].Left);
    return door < p.X ? -1 : 1;
  };
}

Heading doorHeading() {
  return [](const tess::World& world) {
    const tess::Chara& p = tess::player(world);
    const float door = static_cast<float>(world.currentStage.Events[0].Left);
    const int toDoor = door < p.X ? -1 : 1;
    const int boss = world.currentStage.BossIndex;
    if (boss >= 0 && boss < world.currentStage.ActiveCount) {
      const tess::Chara& w = tess::enemy(world, boss);
      const bool between = (w.X - p.X) * (w.X - door) < 0;  // a warden behind the door is left alone
      if (w.Alive != 0 && w.Life > 0 && between) return toDoor;
    }
    return toDoor;
  };
}

Heading everyStageHeading() {
  return [one = stageOneHeading(), other = doorHeading()](const tess::World& world) {
    return world.currentStage.StageNumber == 1 ? one(world) : other(world);
  };
}

Goal stageOneGoal() {
  return [](const tess::World& world) { return world.currentStage.StageNumber != 1; };
}

}  // namespace newcomer
