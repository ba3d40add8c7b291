// The three magics: their kinds, in the order the magic screen's first row shows them, with the
// name a slot carries, the label of the magic screen's button and the description shown for it.
// What a cast does is in life_effects.cpp.
#pragma once

namespace tess {

// A slot that holds no magic keeps the zero kind, Heal, and is told apart by `occupied`.
enum class MagicKind : int { Heal = 0, JumpUp = 1, DefUp = 2 };
constexpr int MagicKindCount = 3;

// The kind's index in the tables indexed by kind.
constexpr int kindIndex(MagicKind kind) { return static_cast<int>(kind); }

struct MagicEntry {
  MagicKind kind;
  const char* name;
  const char* buttonLabel;
  const char* description;
};

// Indexed by kind.
constexpr MagicEntry Magics[MagicKindCount] = {
    {MagicKind::Heal, "Heal", "Heal", "体力を回復"},
    {MagicKind::JumpUp, "JumpUp", "JumpUp", "ジャンプ力を上昇"},
    {MagicKind::DefUp, "DefUP", "DefUp", "防御力を上昇"},
};

}  // namespace tess
