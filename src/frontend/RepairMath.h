#pragma once
// The arithmetic of the repair blocks, apart from their drawing so that it can be checked on
// its own: where repair points go, where the slider knobs stand and what the player can pay.
// A location or slider whose maximum is 0 counts as full everywhere: such a profile has
// nothing to repair, and no ratio divides by its maximum.

#include <cstdint>

struct LogVorn;

// The knobs of the armour and internal-structure sliders run from empty to full.
inline constexpr int32_t sliderEmptyX = 234;
inline constexpr int32_t sliderFullX = 295;
inline constexpr int32_t sliderTrackPixels = sliderFullX - sliderEmptyX;
// The engine knob's four detents by damage level 0 to 3.
inline constexpr int32_t engineKnobX[4] = {295, 275, 255, 235};
inline constexpr int32_t engineWorstLevel = 3;

// Armour: the head first, then one point at a time to the weakest location by weighted ratio.
// A negative count repairs everything; points beyond what is missing are not applied.
void repairVornArmor(LogVorn& unit, int32_t points);
// Internal structure: one point at a time to the weakest location by weighted ratio.
void repairVornInternal(LogVorn& unit, int32_t points);

// (maximum, current) pairs.
int64_t missingPoints(const uint8_t (*values)[2], int32_t count);
// The knob over a track of 61 pixels from 234; full when the maxima sum to 0.
int32_t sliderKnobX(const uint8_t (*values)[2], int32_t count);
// 61 / the sum of the maxima; 0 when they sum to 0 (the knob then cannot move).
float pixelsPerPoint(const uint8_t (*values)[2], int32_t count);

// The engine's damage level shown on the slider (levels above 3 read as 3).
int32_t engineLevel(uint8_t hitValue);
// The detent a knob at x snaps to, as a damage level.
int32_t engineLevelAtKnob(int32_t x);

// How many of `wanted` points the player can pay at `price` each: never negative (a negative
// balance pays nothing), and everything when repairs are free.
int32_t affordablePoints(int32_t balance, int32_t price, int32_t wanted);
// The balance after paying `points` at `price` (negative points refund), kept to 32 bits.
int32_t chargePoints(int32_t balance, int32_t price, int64_t points);

// The damage category of a location: 1 above 75 %, 2 from 51 %, 3 from 26 %, 4 from 1 %, 0 at
// nothing left; a location whose maximum is 0 is full (1).
int32_t damageCategory(int32_t current, int32_t maximum);

// The right end of a skill bar's filled part: x + length x (skill - min) / (max - min), the
// skill kept inside the track. Equal limits leave the bar empty (x).
int32_t skillBarEnd(float skill, float minSkill, float maxSkill, int32_t x, int32_t length);
