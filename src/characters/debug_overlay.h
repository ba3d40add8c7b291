// The six always-on diagnostic lines at the top of the play screen.
#pragma once

namespace tess {

struct ActorState;
struct StageState;

void drawDebugOverlay(const ActorState& actors, const StageState& stages);

}  // namespace tess
