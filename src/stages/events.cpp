// Placeholder until this concern is written.
#include "stages/events.h"

namespace tess {

int eventTouched(const CharaBody&, const EventRecord&) { return {}; }
void checkEvents() {}
void changeStage(const EventRecord&) {}
void drawEvents() {}

}  // namespace tess
