// Stage events: touching one moves the player into another stage.
#pragma once

#include "characters/actor_state.h"

namespace tess {

int eventTouched(const CharaBody& player, const EventRecord& e);
// True when stage definition `number` exists and was filled (it names a map file).
bool stageDefinitionPlayable(int number, const StageState& stages);
// The event scan from event `first` on: at the first event the player touches that moves it into
// a playable stage, moves the player there and gives the event's index, a request for the shell
// to start the new stage and go on scanning after it (shell/requests.h); -1 once the scan ends.
int scanEventsFrom(int first, ActorState& actors, StageState& stages);
// The same scan without the move: the index of the first event from `first` on that
// scanEventsFrom would take, or -1; changeStage on it then moves the player.
int findDoorFrom(int first, const ActorState& actors, const StageState& stages);
// Moves the player into the event's target stage. A target that names no playable definition
// changes nothing and gives false.
bool changeStage(const EventRecord& e, ActorState& actors, StageState& stages);

}  // namespace tess
