#pragma once
// Lends the terrain and the cameras what they read of the battlefield: the frame counter, the
// object pass of a camera's render and the camera targets.

void installWorldRenderHooks();
void removeWorldRenderHooks();

// The terrain's static map objects: the terrain makes, updates once and destroys the object
// block manager (objectBlockManager) through these hooks. Set before the terrain loads.
void installObjectBlockHooks();
void removeObjectBlockHooks();
// Destroys the manager with its objects now (the terrain's later destroy then finds none).
void endObjectBlocks();
