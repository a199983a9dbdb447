/*
 * Keeps pilots in a singly linked list that owns them, and works out their rank from their skills.
 * Lookups by index, id or callsign walk from the head. Extraction hands a pilot to the caller,
 * while the other removals release its texts and inventory row before deleting it. Sorted
 * insertion reads rank and callsign, so both must be set before a pilot is added that way.
 */
#include "campaign/LogWarrior.h"

#include <cmath>
#include <cstring>

#include "ai/PilotTables.h"
#include "campaign/LogListLinks.h"
#include "campaign/LogWarriorRank.h"
#include "campaign/Logistics.h"
#include "campaign/PurchaseOfferFiles.h"
#include "world/MoverRules.h"

namespace {

// Takes the pointer by reference and clears it, so a second release finds nothing left to free.
void freeText(char*& text) {
  logFree(text);
  text = nullptr;
}

const char* callsignOf(const LogWarrior* pilot) {
  return pilot->callsign != nullptr ? pilot->callsign : "";
}

// Before `other` in a sorted list: lower rank, or the same rank and a callsign that sorts
// before (plain byte order); a new pilot goes before an equal one.
bool sortsBefore(const LogWarrior* pilot, const LogWarrior* other) {
  if (pilot->rank != other->rank)
    return pilot->rank < other->rank;
  return std::strcmp(callsignOf(pilot), callsignOf(other)) < 0;
}

} // namespace

// Averages the skills by weight and returns the first threshold the average falls below, so the
// thresholds must rise. Skills of 40, 50, 60 and 70 with equal weights average 55; against 30, 50,
// 70 and 90 that gives 2.
int32_t rankFromSkills(const int8_t skills[4], const float weights[4], const float thresholds[4],
                       int32_t current) {
  float weighted = 0.0f;
  float sum = 0.0f;
  for (int32_t i = 0; i < 4; ++i) {
    weighted += skills[i] * weights[i];
    sum += weights[i];
  }
  // Weights that add up to zero would make the division meaningless, so the current rank is kept.
  if (sum == 0.0f)
    return current;
  const float average = weighted / sum;
  // An average of minus infinity would pass the first comparison and give rank 0; this keeps the
  // current rank instead.
  if (!std::isfinite(average))
    return current;
  for (int32_t i = 0; i < 4; ++i) {
    if (average < thresholds[i])
      return i;
  }
  return current;
}

// A new record starts at rank 0, so a pilot above every threshold stays 0 until a threshold
// places it.
void LogWarrior::calcRank() {
  rank = rankFromSkills(skills, rankSkillWeightings(), WarriorRankScale, rank);
}

const float* rankSkillWeightings() {
  // The campaign's own weightings apply while a logistics object exists; otherwise the built-in
  // table does.
  return globalLogPtr != nullptr ? globalLogPtr->skillWeightings : SkillWeightings;
}

int32_t LogWarrior::loadDescription(int32_t index) {
  return loadDescriptionText(index, description);
}

// Frees what the pilot owns but not the record itself, which the caller deletes afterwards.
void LogWarrior::release() {
  freeText(name);
  freeText(callsign);
  freeText(pictureFile);
  freeText(videoFile);
  freeText(audioFile);
  freeText(brainFile);
  freeText(description);
  if (inventoryRow != nullptr) {
    inventoryRow->destroy();
    delete inventoryRow;
    inventoryRow = nullptr;
  }
}

int32_t LogWarriorList::addWarrior(LogWarrior* pilot, int32_t sorted) {
  if (pilot == nullptr)
    return -1;
  if (sorted != 0)
    logInsertSorted(*this, pilot, sortsBefore);
  else
    logPushFront(*this, pilot);
  return 0;
}

int32_t LogWarriorList::extractWarrior(int32_t index, LogWarrior** out) {
  *out = nullptr;
  if (index < 0 || index >= count)
    return -1;
  // Walking the links rather than the records lets the head be unlinked like any other pilot, with
  // no previous record to track.
  LogWarrior** link = &head;
  for (int32_t i = 0; i < index; ++i)
    link = &(*link)->next;
  LogWarrior* pilot = *link;
  *link = pilot->next;
  // The caller now owns the pilot, and clearing `next` leaves it no way back into the list.
  pilot->next = nullptr;
  --count;
  *out = pilot;
  return 0;
}

// `previous` is a hint that saves a search. It must be null or a live record; a pilot found
// nowhere in the list gives -1 and is not freed.
int32_t LogWarriorList::deleteWarrior(LogWarrior* pilot, LogWarrior* previous) {
  if (pilot == nullptr)
    return -1;
  LogWarrior** link = previous != nullptr ? &previous->next : &head;
  if (*link != pilot) {
    // The caller's previous pilot is not the one before: find the pilot's own link.
    for (link = &head; *link != nullptr && *link != pilot; link = &(*link)->next) {
    }
    if (*link == nullptr)
      return -1;
  }
  *link = pilot->next;
  --count;
  pilot->release();
  delete pilot;
  return 0;
}

int32_t LogWarriorList::removeWarriorAtIndex(int32_t index) {
  LogWarrior* pilot = nullptr;
  if (extractWarrior(index, &pilot) != 0)
    return -1;
  // extractWarrior has already unlinked the pilot and lowered the count, so only the freeing is
  // left.
  pilot->release();
  delete pilot;
  return 0;
}

int32_t LogWarriorList::removeWarrior(int32_t pilotId) {
  LogWarrior* previous = nullptr;
  for (LogWarrior* pilot = head; pilot != nullptr; previous = pilot, pilot = pilot->next) {
    // Returning at once matters: the loop step would otherwise read `next` from the deleted pilot.
    if (pilot->pilotId == pilotId)
      return deleteWarrior(pilot, previous);
  }
  return -1;
}

void LogWarriorList::heal(float points) {
  for (LogWarrior* pilot = head; pilot != nullptr; pilot = pilot->next) {
    // Dead and sold pilots keep their wounds and health as they are.
    if (pilot->status == warriorDeadStatus || pilot->sold != 0)
      continue;
    // Healing stops at zero wounds. With 3 wounds, 5 points restore full health, while 2 points
    // leave 1 wound and health 1 below full.
    if (points > pilot->wounds) {
      pilot->wounds = 0.0f;
      pilot->health = warriorFullHealth;
    } else {
      pilot->wounds -= points;
      pilot->health = warriorFullHealth - pilot->wounds;
    }
  }
}

int32_t LogWarriorList::getWarriorInfo(int32_t index, LogWarrior** out) const {
  *out = nullptr;
  if (index < 0 || index >= count)
    return -1;
  LogWarrior* pilot = head;
  for (int32_t i = 0; i < index && pilot != nullptr; ++i)
    pilot = pilot->next;
  *out = pilot;
  return pilot != nullptr ? 0 : -1;
}

int32_t LogWarriorList::getWarriorIndex(const LogWarrior* pilot) const {
  int32_t index = 0;
  for (const LogWarrior* p = head; p != nullptr; p = p->next, ++index) {
    if (p == pilot)
      return index;
  }
  return -1;
}

int32_t LogWarriorList::getID(int32_t index) const {
  LogWarrior* pilot = nullptr;
  if (getWarriorInfo(index, &pilot) != 0)
    return -1;
  return pilot->pilotId;
}

namespace {

int32_t copyOut(const char* text, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0)
    return -1;
  // A missing text is copied as an empty one, and a longer one is cut to size - 1 characters; both
  // still return 0.
  std::strncpy(buffer, text != nullptr ? text : "", static_cast<size_t>(size) - 1);
  buffer[size - 1] = '\0';
  return 0;
}

} // namespace

int32_t LogWarriorList::getWarriorProfile(int32_t pilotId, char* buffer, int32_t size) const {
  for (const LogWarrior* pilot = head; pilot != nullptr; pilot = pilot->next) {
    if (pilot->pilotId == pilotId)
      return copyOut(pilot->profileFileName, buffer, size);
  }
  return -1;
}

int32_t LogWarriorList::getWarriorBrain(int32_t pilotId, char* buffer, int32_t size) const {
  for (const LogWarrior* pilot = head; pilot != nullptr; pilot = pilot->next) {
    if (pilot->pilotId == pilotId)
      return copyOut(pilot->brainFile, buffer, size);
  }
  return -1;
}

int32_t LogWarriorList::exists(const char* callsign) const {
  if (callsign == nullptr)
    return 0;
  for (const LogWarrior* pilot = head; pilot != nullptr; pilot = pilot->next) {
    // A pilot without a callsign compares as an empty text, so asking for "" finds it.
    if (std::strcmp(callsignOf(pilot), callsign) == 0)
      return 1;
  }
  return 0;
}

void LogWarriorList::setDeployed(int32_t index, int32_t value) {
  LogWarrior* pilot = nullptr;
  // An index outside the list is ignored, with no sign to the caller.
  if (getWarriorInfo(index, &pilot) == 0)
    pilot->deployed = value;
}

void LogWarriorList::destroy() {
  while (head != nullptr)
    deleteWarrior(head, nullptr);
  count = 0;
}
