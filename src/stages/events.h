// Stage events: touching one moves the player into another stage; their markers.
#pragma once

#include "characters/chara.h"

namespace tess {

int eventTouched(const CharaBody& player, const EventRecord& e);
void checkEvents();
void changeStage(const EventRecord& e);
void drawEvents();

}  // namespace tess
