#pragma once
// The fixed tables and the pure arithmetic of a walking machine's damage model: where a hit
// lands, which side it came from, how many critical hits a roll gives and which critical space
// they strike, where damage goes when a location is gone, and what a received critical-hit
// byte may name. Kept apart from the unit so each rule can be checked with plain numbers.

#include <cstdint>

#include "units/VornRules.h"

// Hit kinds (what delivered the blow).
enum VornHitKind : int32_t {
  vornHitWeapon = 0,
  vornHitRamming = 1,
  vornHitFromAbove = 2,
  vornHitFromBelow = 3,
  vornHitBlast = 4,
};

// Aspects of the attacker seen from the unit.
enum VornAspect : int32_t {
  vornAspectFront = 0,
  vornAspectRear = 1,
  vornAspectLeft = 2,
  vornAspectRight = 3,
};

// Body-location damage states.
inline constexpr uint8_t vornLocationIntact = 0;
inline constexpr uint8_t vornLocationDamaged = 1;
inline constexpr uint8_t vornLocationDestroyed = 2;

// The space number a received record uses for "the whole location was blown off".
inline constexpr int32_t vornBlownOffSpace = 15;

extern const int32_t VornArmorToBodyLocation[vornArmorLocations];
extern const int32_t VornHitSectionTable[5];

// The rear armor location that vents a CASE-protected ammunition explosion of a body location;
// -1 outside 0-7.
int32_t vornRearArmorOf(int32_t bodyLocation);

// The body state of an actor gesture (7 and 8 are the two fallen states); 0 outside 0-24.
int32_t vornBodyStateOfGesture(int32_t gesture);

// The hit section of a hit kind; the middle section for a kind outside the table.
int32_t vornHitSection(int32_t hitKind);

// The aspect of a bearing in degrees (-180..180): front up to 45 either side inclusive, left
// and right strictly between 45 and 135, rear otherwise.
int32_t vornAspectOfBearing(float bearing);

// Whether a blow arriving at `angle` degrees (entry angle plus torso yaw, any value) came from
// the front half: the angle is brought into -180..180 and split at 90, so every angle is either
// in front or behind.
bool vornHitFromFront(float angle);

// Walks one row of the hit-location table with a roll of 0-99: the armor location whose
// cumulative percentage first exceeds the roll. A row that does not reach 100 (a table the
// loader would refuse) lands past its end on the centre torso, never outside the armor.
int32_t vornPickHitLocation(const int8_t (&row)[vornArmorLocations], int32_t roll);

// The number of critical hits (0-3) a roll of 0-99 gives against the cumulative table.
int32_t vornCriticalHitCount(const int8_t (&table)[4], int32_t roll);

// Picks the critical space struck by r (0 .. total weight - 1) where each space weighs its
// component's critical-space count (an empty space 0); -1 when r passes every space.
int32_t vornPickCriticalSpace(const int32_t* weights, int32_t count, int32_t r);

// A critical-hit record byte: location in the high nibble, space in the low.
inline uint8_t vornCriticalByte(int32_t location, int32_t space) {
  return static_cast<uint8_t>((location & 15) << 4 | (space & 15));
}

// A received critical-hit record checked against a unit's critical spaces: the location must
// be a body location, the space either the blown-off code or inside the location's spaces, and
// a space must hold an item. `items` holds the location's inventory indices (255 empty).
enum VornCriticalCheck : int32_t {
  vornCriticalGood = 0,
  vornCriticalBadLocation = 1,
  vornCriticalBadSpace = 2,
  vornCriticalEmptySpace = 3,
  vornCriticalBadItem = 4,
};
VornCriticalCheck vornCheckCriticalByte(uint8_t byte, const uint8_t* items, int32_t itemCount,
                                        int32_t inventoryCount);

// Status-word target types by the object class of a pilot's last target: 2 for the static map
// objects, 1 for units, 3 for trains and camera drones, 0 (no target) for any other class.
int32_t vornStatusTargetTypeOfClass(int32_t objectClass);

// Received input that was refused: the count since the start (tests read it) and a line on
// the error stream for each.
extern int32_t vornDroppedPeerRecords;
void vornDropPeerRecord(const char* what, int32_t partId, uint32_t value);
