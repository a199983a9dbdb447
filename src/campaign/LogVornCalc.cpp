/*
 * Works out the derived figures of a walking machine (cost, battle rating, pilot modifier and
 * readiness) and frees what its record holds. Each calculation stores its result in the record as
 * well as returning it, and nothing here refreshes it when components, armour or pilot change.
 * Cost, rating and readiness walk the component list and look up each master id; cost and rating
 * skip ids without a row and pieces with a nonzero hit value. The pilot comes from the assigned
 * list by index or from the record itself.
 */
#include <cmath>
#include <initializer_list>

#include "campaign/LogVorn.h"
#include "campaign/LogVornText.h"
#include "campaign/LogWarrior.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "world/MasterComponent.h"

namespace {

// Truncates toward zero and saturates: 12.9 gives 12, -40000 gives -32768. The negated test also
// catches NaN, which becomes 0; casting it directly would be undefined.
int16_t truncToShort(float value) {
  if (!(value > -32768.0f))
    return value != value ? 0 : -32768;
  if (value > 32767.0f)
    return 32767;
  return static_cast<int16_t>(value);
}

int32_t clampToInt(int64_t value) {
  return value > INT32_MAX   ? INT32_MAX
         : value < INT32_MIN ? INT32_MIN
                             : static_cast<int32_t>(value);
}

// current / maximum, with a maximum of 0 counting as full.
float armorRatio(const uint8_t (&pair)[2]) {
  return pair[0] == 0 ? 1.0f : static_cast<float>(pair[1]) / static_cast<float>(pair[0]);
}

float sumRatio(int32_t current, int32_t maximum) {
  return maximum == 0 ? 1.0f : static_cast<float>(current) / static_cast<float>(maximum);
}

// Armour order: head, centre, left and right torso, arms, legs, rear centre, rear left, rear
// right.
enum ArmorSlot {
  // These values index LogVorn::armor. The jump to 8 passes over the legs at 6 and 7, which
  // calcStatus does not use.
  aHead,
  aCenter,
  aLeftTorso,
  aRightTorso,
  aLeftArm,
  aRightArm,
  aRearCenter = 8,
  aRearLeft,
  aRearRight
};

// Indexed by whole wounds: none leaves readiness unchanged, six bring it to 0.
constexpr float woundFactor[7] = {1.0f, 0.95f, 0.85f, 0.75f, 0.5f, 0.3f, 0.0f};

// Each limit belongs to the heavier class: 39.9 tons gives 0, 40 gives 1 and 80 gives 3.
int32_t weightClassOf(float tonnage) {
  if (tonnage < 40.0f)
    return 0;
  if (tonnage < 60.0f)
    return 1;
  if (tonnage < 80.0f)
    return 2;
  return 3;
}

void destroyWidget(LogWidget*& widget) {
  if (widget != nullptr) {
    widget->destroy();
    delete widget;
    widget = nullptr;
  }
}

void freeText(char*& text) {
  logFree(text);
  text = nullptr;
}

// The assigned pilot at `index`, walked directly so the look-up never depends on more than
// the list's links.
const LogWarrior* assignedPilot(int32_t index) {
  if (index < 0 || globalLogPtr == nullptr || globalLogPtr->assignedWarriors == nullptr)
    return nullptr;
  const LogWarrior* pilot = globalLogPtr->assignedWarriors->head;
  for (int32_t i = 0; pilot != nullptr && i < index; ++i)
    pilot = pilot->next;
  return pilot;
}

// Follows pilotFromRoster: 0 selects the pilot held in the record, other values the assigned one.
// Either may be null.
const LogWarrior* vornPilot(const LogVorn& unit) {
  return unit.pilotFromRoster == 0 ? unit.pilot : assignedPilot(unit.pilotIndex);
}

} // namespace

// Adds current structure at 50 a point and current armour at 40, so damage lowers the value. Base
// 100 with 10 structure and 20 armour points gives 100 + 500 + 800 = 1400 before components.
int32_t LogVorn::calcVornCost(int32_t includeWeapons) {
  int64_t sum = baseCost;
  for (const _LogInventoryItem* item = components != nullptr ? components->firstItem : nullptr;
       item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    if (row == nullptr)
      continue;
    // Sensors and ammunition count as weapons here, so they too drop out when includeWeapons is 0.
    const bool weaponLike = row->form == SensorsForm || row->form == EnergyWeaponForm ||
                            row->form == BallisticWeaponForm || row->form == MissileWeaponForm ||
                            row->form == AmmoForm;
    if (weaponLike && includeWeapons == 0)
      continue;
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      if (stat->hitValue == 0)
        sum += row->cost;
  }
  int64_t internalSum = 0, armorSum = 0;
  for (const auto& pair : internal)
    internalSum += pair[1];
  for (const auto& pair : armor)
    armorSum += pair[1];
  sum += 50 * internalSum + 40 * armorSum;
  value = clampToInt(sum);
  return value;
}

int32_t LogVorn::calcBR() {
  double sum = chassisBR;
  for (const _LogInventoryItem* item = components != nullptr ? components->firstItem : nullptr;
       item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    if (row == nullptr)
      continue;
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      if (stat->hitValue == 0)
        sum += row->combatValue;
  }
  // Limited to 4e18 either way before the cast, because converting a double outside the 64-bit
  // range is undefined. A sum that is not finite gives 0.
  battleRating =
      std::isfinite(sum)
          ? clampToInt(static_cast<int64_t>(std::trunc(std::fmax(std::fmin(sum, 4e18), -4e18))))
          : 0;
  return battleRating;
}

int32_t LogVorn::calcPilotModifier() {
  pilotModifier = 0;
  const int32_t assignedCount = globalLogPtr != nullptr && globalLogPtr->assignedWarriors != nullptr
                                    ? globalLogPtr->assignedWarriors->getWarriorCount()
                                    : 0;
  // Looks only at the assigned list; a pilot held directly in the record does not affect the
  // modifier.
  if (pilotIndex < 0 || pilotIndex >= assignedCount)
    return pilotModifier;
  const LogWarrior* pilot = assignedPilot(pilotIndex);
  if (pilot == nullptr)
    return pilotModifier;
  // Only a rank below the weight class counts: rank 1 in an 85-ton unit (class 3) gives -2 * 1024
  // = -2048, while a higher rank gives 0.
  const int32_t difference = pilot->rank - weightClassOf(curTonnage);
  pilotModifier = difference < 0 ? difference * 1024 : 0;
  return pilotModifier;
}

// Readiness is the share of firepower still intact, scaled by armour and by the pilot's wounds. It
// is set to 0 first, so each early return reports 0.
float LogVorn::calcStatus() {
  readiness = 0.0f;
  if (pilotIndex < 0 && pilot == nullptr)
    return readiness;
  const LogWarrior* crew = vornPilot(*this);
  // Scales both sums alike and so cancels in their ratio. Its effect is that a missing pilot or
  // zero gunnery makes the total 0, and with it the readiness.
  const float k = crew != nullptr ? static_cast<float>(crew->skills[skillGunnery]) * 0.02f : 0.0f;

  float total = 0.0f, intact = 0.0f;
  for (const _LogInventoryItem* item = components != nullptr ? components->firstItem : nullptr;
       item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    if (row == nullptr || item->firstStat == nullptr ||
        (row->form != EnergyWeaponForm && row->form != BallisticWeaponForm &&
         row->form != MissileWeaponForm))
      continue;
    // A weapon that never recycles adds no firepower (and no division by 0).
    if (!(row->special3 > 0.0f))
      continue;
    // Both steps drop fractions: special2 of 5 and special3 of 10 give e = 5, and range[2] of 48
    // then gives v = 10. A weapon whose v falls below 1 adds nothing.
    const int16_t e = truncToShort(row->special2 * 10.0f / row->special3);
    const int16_t v = truncToShort(static_cast<float>(e) * row->range[2] * 0.041666668f);
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next) {
      total += static_cast<float>(v) * k;
      if (stat->hitValue == 0)
        intact += static_cast<float>(v) * k;
    }
  }
  if (!(total != 0.0f))
    return readiness;
  const float f = intact / total;
  // No intact firepower ends here, as does a ratio that is not finite.
  if (!(f != 0.0f) || !std::isfinite(f))
    return readiness;

  const float h = 0.4f + 0.6f * armorRatio(armor[aHead]);
  // Picks the centre side with fewer current points, not the lower ratio; a tie takes the front.
  const auto& centre =
      armor[aRearCenter][1] < armor[aCenter][1] ? armor[aRearCenter] : armor[aCenter];
  const float c = (armorRatio(centre) + 1.0f) * 0.5f;
  // Front and rear side armour is pooled, so the loss of all of it lowers this factor only to
  // 0.75.
  const float s = 0.75f + 0.25f * sumRatio(armor[aLeftTorso][1] + armor[aRightTorso][1] +
                                               armor[aRearLeft][1] + armor[aRearRight][1],
                                           armor[aLeftTorso][0] + armor[aRightTorso][0] +
                                               armor[aRearLeft][0] + armor[aRearRight][0]);
  const float a = 0.75f + 0.25f * sumRatio(armor[aLeftArm][1] + armor[aRightArm][1],
                                           armor[aLeftArm][0] + armor[aRightArm][0]);
  // The arm factor enters twice: with no arm armour left it contributes 0.75 * 0.75 = 0.5625.
  const float d = h * c * s * a * a;
  if (!(d != 0.0f))
    return readiness;
  // Wounds are kept within 0-6 when read; a record made otherwise still stays in the table.
  const float wounds = crew != nullptr ? crew->wounds : 0.0f;
  const int32_t woundIndex = !(wounds > 0.0f) ? 0
                             : wounds >= 6.0f ? 6
                                              : static_cast<int32_t>(wounds);
  // With full armour, half the firepower intact and two wounds this is 0.85 * 1 * 0.5 = 0.425.
  readiness = woundFactor[woundIndex] * d * f;
  return readiness;
}

int32_t LogVorn::loadDescription(int32_t index) {
  if (index < 0 || description != nullptr)
    return 0;
  return loadLogDescription(index, &description);
}

void LogVorn::release() {
  for (char** text : {&weightClass, &armorClass, &displayName, &iconName, &description,
                      &internalClass, &jumpJetClass, &profileName})
    freeText(*text);
  delete components;
  components = nullptr;
  destroyWidget(briefingBox);
  destroyWidget(repairBlock);
  destroyWidget(inventoryRow);
  destroyWidget(furtherWidget);
  // Only a pilot held by the record is freed; an assigned one is known by index and stays with its
  // list.
  if (pilot != nullptr) {
    pilot->release();
    delete pilot;
    pilot = nullptr;
  }
}
