#pragma once
// The scenery on the terrain view (viewer --terrain NAME --scenery): trees swaying and one
// burning through its damage levels, a tree building, buildings stepping through their damage
// frames and ground tiles, explosions, fire, smoke, the lamp with its delta pictures, a turning
// searchlight, and missiles, tracers and debris flying across the view.
//
// Keys: S selection marks (bars on the tree building and buildings), C capture flash,
// V speed percentage (100, 50, 200), D destroy (every tree and building to its last damage
// level, with an explosion on each building).

#include <cstdint>

struct _pane;
class Camera;

// Starts the sprite system from data\sprites.ovt and places the scenery round the camera's
// position. False (with a message) when the sprites cannot be started.
bool startScenery(Camera* camera);
void stopScenery();
// Moves and animates the scenery, once a frame before the camera renders.
void updateScenery(float seconds);
bool sceneryKey(uint32_t key);
void drawSceneryStats(_pane* pane);
