#pragma once
// The pilot's target as the status word names it, written and read the same way by every unit
// that sends one, so a peer finds the target whatever kind of unit aims at it.

#include "world/StatusChunk.h"

class GameObject;

namespace unitStatus {

// Fills the target fields for the pilot's last target. A target of a class the word has no type
// for, or one whose numbers do not fit it (a unit outside the roster), goes as no target.
void describeTarget(StatusChunk& chunk, GameObject* target);

// The object a received word names as its target; none while it reports a jump, whose cell
// takes the target's bits.
GameObject* findTarget(const StatusChunk& chunk);

} // namespace unitStatus
