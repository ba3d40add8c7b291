// The characters' part of the one state record: the actors, the look-ahead's body and the
// magic definitions. The shell owns the instance (shell/world.h); `actors` is this part.
#pragma once

#include "characters/chara.h"
#include "core/saturating_math.h"
#include "stages/stage_state.h"

namespace tess {

struct ActorState {
  // record 0 is the player, records 1..31 the enemy slots
  Chara chara[CharaCount];
  CharaBody probe;  // the enemies' look-ahead plays a copy of a body here
  MagicDef magicDefs[MagicKindCount];  // indexed by kind
  MagicDef emptyMagicSlot;
};


inline Chara& player(ActorState& actors) { return actors.chara[0]; }
inline const Chara& player(const ActorState& actors) { return actors.chara[0]; }
// Enemy slot i (0..30) is record i + 1.
inline Chara& enemy(ActorState& actors, int slot) { return actors.chara[slot + 1]; }
inline const Chara& enemy(const ActorState& actors, int slot) { return actors.chara[slot + 1]; }

// The current stage's counts, kept inside the tables they index whatever the stage says.
inline int activeSlotCount(const StageState& stages) { return clampInt(stages.currentStage.ActiveCount, 0, EnemySlotCount); }
inline int enemySlotCount(const StageState& stages) { return clampInt(stages.currentStage.EnemyCount, 0, EnemySlotCount); }

}  // namespace tess
