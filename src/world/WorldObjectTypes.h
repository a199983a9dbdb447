#pragma once
// The type classes of the battlefield's own objects (explosions, bullets, lasers...), entered
// into the table of type numbers at start-up, before any type is loaded. Each class's maker
// is listed in WorldObjectTypes.cpp.

#include <cstdint>

// Type numbers of the effect classes.
inline constexpr int32_t explosionTypeNum = 4;
inline constexpr int32_t bulletTypeNum = 8;

// Registers every world type class; calling it again changes nothing.
void registerWorldObjectTypes();
// Takes them out again (tests that register fakes in their place).
void unregisterWorldObjectTypes();
