#pragma once
// A lance of stand-in walking machines on the terrain view (viewer --terrain NAME --lance):
// one walks a circle through every facing with its torso tracking the pointer, one cycles its
// goals (stand, walk, run, backward, limp, jump, falls, get up, power down and up), one raises
// and lowers its combat pose, and one more stands turning for each further paint scheme.
//
// Keys: S selection marks, C capture flash, A arms lost, W wreck, O single-step mode with N
// and B for the next and previous step, H a small shape heap (evictions and restarts counted
// on screen).

#include <cstdint>

struct _pane;
class Camera;

// Starts the sprite system from data\sprites.ovt and makes the lance round the camera's
// position. False (with a message) when the sprites cannot be started.
bool startLance(Camera* camera);
void stopLance();
// Moves the machines and updates their actors, once a frame before the camera renders.
void updateLance(float seconds);
// The lance's keys; true when the key was one of them.
bool lanceKey(uint32_t key);
// The sprite cache's counts over the view.
void drawLanceStats(_pane* pane);
