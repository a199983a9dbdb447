#pragma once
// Lends the terrain and the cameras what they read of the battlefield: the frame counter, the
// object pass of a camera's render and the camera targets.

void installWorldRenderHooks();
void removeWorldRenderHooks();
