// A box by its four edges: the body, hit and attack-tip boxes of a character, in stage pixels,
// and a motion's body and hit boxes as offsets from the character's position.
#pragma once

namespace tess {

template <typename T>
struct Box {
  T left, top, right, bottom;
};

}  // namespace tess
