#pragma once
// The move record every walking and driving unit sends to the other players and follows when it
// arrives: built from the pilot's current and next paths on the machine that decides the unit's
// moves, turned back into the path a copy of the unit walks or drives elsewhere, and the one-frame
// correction that puts a copy that strayed too far back on the record's cell.

#include <cstdint>

#include "world/Mover.h"

namespace unitMove {

// Builds, packs and checks the unit's record. A record that does not read back (a step off the
// map) becomes the unit's own cell; one that reads back different ends the program with
// `mismatchText`.
void buildMoveRecord(Mover& unit, const char* mismatchText);

// Takes a received word as the unit's record and its pilot's path, heading for the last entry the
// unit already stands by. 0, or the unpacking's error, with the last good record and path kept.
int32_t takeMoveRecord(Mover& unit, uint32_t word);

// The frame's displacement of a unit that took a new record: when the unit stands farther than
// `WarpFactor` from the record's start cell, the displacement's x and y become the way there.
// A record without a cell on the map moves nothing and is logged, naming `unitKind`.
void followMoveRecord(Mover& unit, vector_3d& displacement, const char* unitKind);

} // namespace unitMove
