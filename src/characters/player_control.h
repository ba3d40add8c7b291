// Player control: the pad word of the frame chooses the player's next motion.
#pragma once

namespace tess {

struct ActorState;
struct StageState;
struct SharedState;

// Reads the pad word (and latches it where a rule asks for a new press).
void controlPlayer(ActorState& actors, SharedState& shared, const StageState& stages);

}  // namespace tess
