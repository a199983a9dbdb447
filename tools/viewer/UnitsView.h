#pragma once
// Vehicles, pop-ups and infantry on the terrain view (viewer --terrain NAME --units): a tank
// driving a loop with its turret tracking the pointer, a truck, a hover scout, a camera drone and
// a train car on their own paths, a gun turret sweeping, a pop-up turret and a gate rising and
// sinking on a timer, and a squad of infantry cycling their gestures and jumping. Each object
// shows one more paint scheme.
//
// Keys: S selection marks and bars, D destroy (again: repair), V speed percentage (100, 50,
// 25, 200), C capture flash, R hurt (bars drop).

#include <cstdint>

struct _pane;
class Camera;

// Starts the sprite system from data\sprites.ovt and places the objects round the camera's
// position. False (with a message) when the sprites cannot be started.
bool startUnits(Camera* camera);
void stopUnits();
// Moves the objects and updates their appearances, once a frame before the camera renders.
void updateUnits(float seconds);
// The units' keys; true when the key was one of them.
bool unitsKey(uint32_t key);
// The speed percentage and the objects' states over the view.
void drawUnitsStats(_pane* pane);
