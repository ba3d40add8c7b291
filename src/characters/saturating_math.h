// Forwards to the saturating arithmetic's home in core/, for the one reader that still names
// this path; remove once the character sheet reader includes core/saturating_math.h itself.
#pragma once

#include "core/saturating_math.h"
