#pragma once
// Whether an effect's sprite is in the main view's window this frame.

#include <cstdint>

class Appearance;
class BigGameObject;

// Projects `object` with camera 1 (nothing when there is no active one) and keeps the screen
// point; visible when `sprite`'s bounds fall in the window, or `withoutSprite` for an object
// that has none. A visible object records the frame.
int32_t spriteOnScreen(BigGameObject& object, Appearance* sprite, int32_t withoutSprite);
