#pragma once
// The looping sound a structure (building, tree building) plays while the home side sees it on
// screen, and the channel it forgets when it has been off every screen for a while.

#include <cstdint>

class BigGameObject;

// Stops the sound on `handle`, if one plays, and clears the handle.
void stopStructureSound(int32_t& handle);
// Starts the looping sound `effectId` for the structure unless one plays or it has none (-1).
void keepStructureSound(BigGameObject* structure, int32_t& handle, int32_t effectId);
// The structure is on a camera's screen now: seen again after more than two frames away, it has
// lost its sound channel.
void noteStructureOnScreen(BigGameObject& structure, int32_t& handle);
