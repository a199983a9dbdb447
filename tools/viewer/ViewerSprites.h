#pragma once
// What the sprite views share: the sprite settings file, starting the sprite system with the
// dump key wired, and a facing as a frame of reference.

#include <cstdint>

#include "core/Vector3d.h"

struct SpriteSettings;

// Reads data\sprites.ovt; false, said on stderr, when it cannot.
bool readViewerSpriteSettings(SpriteSettings& settings);
// Lets the dump key list the sprite manager's shapes.
void hookSpriteDump();
// Starts the sprite system with a shape heap of `heap` bytes (0: the size the settings ask for,
// with or without the full-size pictures); false, said on stderr, when it cannot.
bool startViewerSprites(const SpriteSettings& settings, bool fullSize, uint32_t heap = 0);
// The frame of a unit facing `angle` degrees from the x axis, upright.
frame_of_ref facingFrame(float angle);
