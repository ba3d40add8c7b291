// The three magics: their kinds, in the order the magic screen's first row shows them, with the
// name a slot carries, the label of the magic screen's button and the description shown for it.
// What a cast does is in life_effects.cpp.
#pragma once

namespace tess {

enum MagicKind { MagicHeal = 0, MagicJumpUp = 1, MagicDefUp = 2 };
constexpr int MagicKindCount = 3;

struct MagicEntry {
  int kind;
  const char* name;
  const char* buttonLabel;
  const char* description;
};

// Indexed by kind.
constexpr MagicEntry Magics[MagicKindCount] = {
    {MagicHeal, "Heal", "Heal", "体力を回復"},
    {MagicJumpUp, "JumpUp", "JumpUp", "ジャンプ力を上昇"},
    {MagicDefUp, "DefUP", "DefUp", "防御力を上昇"},
};

}  // namespace tess
