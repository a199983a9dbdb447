/*
 * Turns plain numbers into the answers the damage model needs: a hit kind into a section, a
 * bearing into an aspect, and a roll into an armor location, a critical count or a critical space.
 * Section and aspect use the same numbering as the first two indexes of VornHitLocationTable,
 * whose rows have the shape vornPickHitLocation walks. Rolls come in as arguments, so a given
 * input gives a repeatable answer. The one piece of state changed here is the count of dropped
 * peer records.
 */
#include "units/VornDamageRules.h"

#include <cmath>
#include <cstdio>

// The rear torso armors cover their torso.
const int32_t VornArmorToBodyLocation[vornArmorLocations] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3};

// By hit kind: weapon fire and blasts strike the middle, ramming too, a blow from above the
// high section and one from below the low section.
const int32_t VornHitSectionTable[5] = {1, 1, 0, 2, 1};

int32_t vornDroppedPeerRecords = 0;

namespace {

constexpr int32_t bodyStateByGesture[25] = {0, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 5, 2,
                                            2, 8, 7, 8, 7, 8, 7, 6, 7, 7, 7, 8};

} // namespace

int32_t vornRearArmorOf(int32_t bodyLocation) {
  switch (bodyLocation) {
  case vornHead:
  case vornCenterTorso:
    return vornRearCenterTorso;
  case vornLeftTorso:
  case vornLeftArm:
  case vornLeftLeg:
    return vornRearLeftTorso;
  case vornRightTorso:
  case vornRightArm:
  case vornRightLeg:
    return vornRearRightTorso;
  default:
    return -1;
  }
}

int32_t vornBodyStateOfGesture(int32_t gesture) {
  if (gesture < 0 || gesture >= 25)
    return 0;
  return bodyStateByGesture[gesture];
}

int32_t vornHitSection(int32_t hitKind) {
  if (hitKind < 0 || hitKind >= 5)
    return 1;
  return VornHitSectionTable[hitKind];
}

int32_t vornAspectOfBearing(float bearing) {
  if (bearing >= -45.0f && bearing <= 45.0f)
    return vornAspectFront;
  if (bearing > -135.0f && bearing < -45.0f)
    return vornAspectLeft;
  if (bearing > 45.0f && bearing < 135.0f)
    return vornAspectRight;
  // Exactly -135 and 135 end up here, as both side ranges exclude them.
  return vornAspectRear;
}

bool vornHitFromFront(float angle) {
  // NaN and infinity count as front; without this the final comparison would be false for them and
  // call them rear.
  if (!std::isfinite(angle))
    return true;
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: -270
  // becomes 90, which is still front, and 540 becomes 180, which is rear.
  float a = std::fmod(angle, 360.0f);
  if (a > 180.0f)
    a -= 360.0f;
  else if (a < -180.0f)
    a += 360.0f;
  return a >= -90.0f && a <= 90.0f;
}

// With the row 0, 20, 20, 20, 20, 20 and a roll of 45, the centre and left torso reduce the roll
// to 25 and then 5, and 5 is below 20, so the right torso is hit.
int32_t vornPickHitLocation(const int8_t (&row)[vornArmorLocations], int32_t roll) {
  for (int32_t location = 0; location < vornArmorLocations; ++location) {
    const int32_t chance = row[location] > 0 ? row[location] : 0;
    if (roll < chance)
      return location;
    roll -= chance;
  }
  return vornCenterTorso;
}

// With the built-in 58, 83, 97, 100, a roll of 90 gives two hits and 97 or more gives three; the
// fourth entry is not consulted.
int32_t vornCriticalHitCount(const int8_t (&table)[4], int32_t roll) {
  for (int32_t hits = 0; hits < 3; ++hits)
    if (roll < table[hits])
      return hits;
  return 3;
}

int32_t vornPickCriticalSpace(const int32_t* weights, int32_t count, int32_t r) {
  for (int32_t space = 0; space < count; ++space) {
    // A negative weight counts as an empty space; subtracting it would raise r and shift the pick.
    const int32_t weight = weights[space] > 0 ? weights[space] : 0;
    if (r < weight)
      return space;
    r -= weight;
  }
  return -1;
}

VornCriticalCheck vornCheckCriticalByte(uint8_t byte, const uint8_t* items, int32_t itemCount,
                                        int32_t inventoryCount) {
  const int32_t location = byte >> 4;
  const int32_t space = byte & 15;
  // This has to come first, because the location indexes NumLocationCriticalSpaces below.
  if (location >= vornBodyLocations)
    return vornCriticalBadLocation;
  // Tested before the space count, since 15 exceeds every location's spaces: 0x2F is good even
  // without items, while 0x2C names space 12 of 12 and is refused.
  if (space == vornBlownOffSpace)
    return vornCriticalGood;
  if (space >= NumLocationCriticalSpaces[location] || items == nullptr || space >= itemCount)
    return vornCriticalBadSpace;
  if (items[space] == 255)
    return vornCriticalEmptySpace;
  if (items[space] >= inventoryCount)
    return vornCriticalBadItem;
  return vornCriticalGood;
}

int32_t vornStatusTargetTypeOfClass(int32_t objectClass) {
  switch (objectClass) {
  case 1:
  case 16:
  case 19:
  case 21:
  case 22:
  case 23:
  case 24:
  case 25:
  case 27:
  case 30:
  case 31:
  case 32:
    return 2;
  case 2:
  case 3:
  case 4:
    return 1;
  case 28:
  case 29:
    return 3;
  default:
    return 0;
  }
}

void vornDropPeerRecord(const char* what, int32_t partId, uint32_t value) {
  ++vornDroppedPeerRecords;
  std::fprintf(stderr, "Dropped %s for unit %d: 0x%08X\n", what, static_cast<int>(partId),
               static_cast<unsigned>(value));
}
