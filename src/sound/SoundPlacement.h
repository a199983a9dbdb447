#pragma once
// Where effects are heard from: the listener stands at the camera's ground position, a sound
// carries a set distance, and its side comes from its bearing against the screen's diagonal.

#include <cstdint>

#include "core/Vector3d.h"

// The camera `eye`'s ground position while a scenario runs, else the origin.
vector_3d listenerPosition();
// The ground distance from listener to source is at most `range` (exactly at it counts).
bool withinHearing(const vector_3d& listener, const vector_3d& source, float range);
// The pan value 0-128 (64 centred) of a sound at `source`: a sound along the reference axis
// (0.7071, -0.7071), either way, is centred; one at right angles to it is fully to one side.
int32_t panValue(const vector_3d& listener, const vector_3d& source);
// A channel volume the renderer accepts: within 0-1, never NaN.
float channelVolume(float volume);
