#pragma once
// The small decisions of the data, mission and salvage views, kept apart from the drawing so
// that each threshold and clamp can be checked on its own. Every value read from the world or
// a script is clamped here before it becomes a colour, a table entry or a pixel count.

#include <cstdint>

// Colours of the data view's locations and bars.
inline constexpr uint8_t conditionIntact = 11;    // above 75 %
inline constexpr uint8_t conditionWorn = 242;     // 51 to 75 %
inline constexpr uint8_t conditionDamaged = 235;  // 26 to 50 %
inline constexpr uint8_t conditionCritical = 239; // 25 % and less
inline constexpr uint8_t conditionDestroyed = 25;
// Colours of the text lines.
inline constexpr uint8_t lineReady = 12;
inline constexpr uint8_t lineHeading = 31;
inline constexpr uint8_t panelBackground = 16;

// The colour of a location holding `current` of `full` points: full 0 (or less, or not a
// number) counts as intact, as there is nothing to lose.
uint8_t conditionColour(float current, float full);
// An armour location: exactly 0 left looks destroyed, else as conditionColour.
uint8_t armourColour(float current, float full);
// The palette shading table a location colour is drawn through (shading set s); -1 for the
// destroyed colour, which uses the panel's own table.
int32_t shadingTableIndex(uint8_t colour, int32_t set);

// The effectiveness bar: 0..75 pixels from a value clamped to 0..1 (not a number: 0).
int32_t effectivenessBarLength(float value);
uint8_t effectivenessColour(float value);

// How many wound marks of the background a pilot's wounds clear: 0..6.
int32_t woundMarks(float wounds);
// The rank's text number (134..137), or 0 for a rank outside 0..3.
int32_t rankText(int32_t rank);
// The weight-class text number for a tonnage (130 light .. 133 assault).
int32_t weightClassText(int32_t tonnage);

// The payload list: a weapon's section (0 short up to 75 m, 1 medium up to 150 m, 2 long), its
// sort key (damage lifted by the range band, kept within 16 bits) and an ammunition line's
// colour (`left` of `full` rounds).
int32_t weaponSection(float maxRange);
int32_t weaponSortKey(float damage, float maxRange);
uint8_t ammoColour(int32_t left, int32_t full);

// The mission view: the entry of the type names (5) for an objective type, where -1 (which a
// script may set) is "Invisible" and anything else out of range "Invalid"; the entry of the
// status names (4), anything out of range "Invalid Status"; the status colour (white for
// a status outside 0..2).
int32_t objectiveTypeEntry(int32_t type);
int32_t objectiveStatusEntry(int32_t status);
uint8_t objectiveColour(int32_t status);

// A format text from the string table is used only when its conversions are exactly the
// given ones, in order ("ssi": %s, %s, %i); "%%" counts as no conversion.
bool formatMatches(const char* format, const char* conversions);
