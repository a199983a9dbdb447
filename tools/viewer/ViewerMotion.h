#pragma once
// What the terrain views share: a target running round the map's centre for a camera to follow,
// and the arrow keys held, as the keyboard's scroll direction.

#include <cstdint>

class BaseObject;
struct CameraTargetState;

BaseObject* circlerObject();
// The target lookup for renderHooks.targetState.
bool circlerState(BaseObject*, CameraTargetState* state);
void advanceCircler(float seconds);

// Takes a key's press or release; arrows change the direction.
void arrowKey(uint32_t key, bool down);
// 0 to 7 clockwise from up, -1 while no arrow (or two opposite ones) is held.
int32_t arrowDirection();
