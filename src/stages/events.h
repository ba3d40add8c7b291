// Stage events: touching one moves the player into another stage; their markers.
#pragma once

#include "characters/chara.h"

namespace tess {

int eventTouched(const CharaBody& player, const EventRecord& e);
// True when stage definition `number` exists and was filled (it names a map file).
bool stageDefinitionPlayable(int number);
void checkEvents();
// Moves the player into the event's target stage. A target that names no playable definition
// changes nothing and gives false.
bool changeStage(const EventRecord& e);
void drawEvents();

}  // namespace tess
