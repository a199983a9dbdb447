#pragma once
// The receiving side of the weapon-fire records: each word a peer sent for one of its units is
// checked against that unit and the roster before anything happens, then replayed through the
// unit's handleWeaponFire. A word that names a weapon the unit lacks, a roster entry or object
// that is not there, or a cell off the map is dropped and logged; a peer's word never stops the
// game.

#include <cstdint>

class Mover;

// Replays one received word for `unit`; false when it was dropped.
bool replayWeaponFireWord(Mover* unit, uint32_t word);
// Replays and empties the unit's weapon-fire queue `queue` (0 or 1; anything else does
// nothing); answers 0.
int32_t replayWeaponFireQueue(Mover* unit, int32_t queue);
