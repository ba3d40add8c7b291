// Placeholder until this concern is written.
#include "datafiles/event_file.h"

namespace tess {

void readEventFile() {}
void parseEventLine(const char*) {}

}  // namespace tess
