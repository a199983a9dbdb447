// The pilots on offer, read from pilot profiles, ordered by rank and callsign. A pilot's
// description index is its identity in the offer.
#include <cstring>

#include "app/SystemConfig.h"
#include "campaign/LogWarrior.h"
#include "campaign/LogWarriorRank.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PurchaseOfferFiles.h"
#include "campaign/PurchaseOffers.h"
#include "core/VarEzaFile.h"
#include "world/MoverRules.h"

namespace {

// Reads pilot profiles into a singly linked list of offers and answers lookups by position or by
// description index. addPilot fills a new record, derives its health, rank and cost, and links it
// at its sorted place as the last step that can affect the list, so a failed read leaves the list
// as it was. Records are freed through deletePilot, which releases the text and the row first. The
// count must match the number of linked records, because the position lookups check against it.
int32_t bad(const char* text, const char* name) {
  return logisticsFail(logisticsBadFile, text, name);
}

// Does not touch the list's links or count, so a linked pilot must be unlinked by the caller
// first.
void deletePilot(PurPilotData* pilot) {
  pilot->release();
  delete pilot;
}

} // namespace

// The skills go in as an array, so their order here is what ties each one to its weighting; it
// differs from the order in which addPilot reads them.
void PurPilotData::calcRank() {
  const int8_t skills[4] = {piloting, jumping, sensors, gunnery};
  rank = rankFromSkills(skills, rankSkillWeightings(), WarriorRankScale, 0);
}

int32_t PurPilotData::loadDescription(int32_t index) {
  return loadDescriptionText(index, description);
}

void PurPilotData::release() {
  logFree(description);
  description = nullptr;
  if (row != nullptr) {
    row->destroy();
    delete row;
    row = nullptr;
  }
}

int32_t PurPilotList::addPilot(const char* name, int32_t status) {
  if (!isPlainBaseName(name) || std::strlen(name) >= sizeof PurPilotData::profileName)
    return bad(" could not open scenario file ", name);
  VarEzaFile file;
  if (openProfileInOrder(file, name, warriorPath, &profilePath) != 0)
    return logisticsFail(logisticsNoFile, " could not open scenario file ", name);

  auto* pilot = new PurPilotData;
  if (pilot == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for pilot offer ");
  // A name of the longest accepted length fills everything but the last byte, which is not written
  // here, so the terminator relies on profileName starting out zeroed.
  std::strncpy(pilot->profileName, name, sizeof pilot->profileName - 1);

  int32_t result = 0;
  int8_t wounds = 0;
  if (file.seekBlock("General") != 0)
    result = bad(" could not find general block in pilot file ", name);
  else if (file.readIdLong("NameIndex", pilot->nameIndex) != 0)
    result = bad(" could not read NameIndex in pilot file ", name);
  else if (file.readIdString("Callsign", pilot->callsign, sizeof pilot->callsign) != 0)
    result = bad(" could not read Callsign in pilot file ", name);
  else if (file.readIdString("pilotAudio", pilot->audioName, sizeof pilot->audioName) != 0)
    result = bad(" could not read pilotAudio in pilot file ", name);
  else {
    int32_t descIndex = -1;
    // DescIndex is optional: without it the record keeps its initial index, and the description is
    // loaded for that.
    if (file.readIdLong("DescIndex", descIndex) == 0)
      pilot->descIndex = descIndex;
    result = pilot->loadDescription(pilot->descIndex);
  }
  if (result == 0) {
    if (file.seekBlock("Skills") != 0)
      result = bad(" could not find Skills block in pilot file ", name);
    else if (file.readIdChar("Piloting", pilot->piloting) != 0)
      result = bad(" could not read Piloting in pilot file ", name);
    else if (file.readIdChar("Gunnery", pilot->gunnery) != 0)
      result = bad(" could not read Gunnery in pilot file ", name);
    else if (file.readIdChar("Jumping", pilot->jumping) != 0)
      result = bad(" could not read Jumping in pilot file ", name);
    else if (file.readIdChar("Sensors", pilot->sensors) != 0)
      result = bad(" could not read Sensors in pilot file ", name);
    else if (file.seekBlock("Status") != 0)
      result = bad(" could not find Status block in pilot file ", name);
    else if (file.readIdChar("Wounds", wounds) != 0)
      result = bad(" could not read Wounds in pilot file ", name);
  }
  // The pilot is not linked yet, so every read failure can be undone by deleting it.
  if (result != 0) {
    deletePilot(pilot);
    return result;
  }
  // Wounds within 0-6, so health stays 0-6 (0 hides the row).
  if (wounds < 0)
    wounds = 0;
  if (wounds > 6)
    wounds = 6;
  // Wounds of 2 give health 4; wounds of 9 were cut to 6 and give 0.
  pilot->health = static_cast<int8_t>(6 - wounds);
  // Must come before the cost, since the rank is the index into pilotCost.
  pilot->calcRank();
  pilot->cost = globalLogPtr != nullptr ? globalLogPtr->pilotCost[pilot->rank] : 0;
  pilot->status = status;

  // The link points at head or at some next field, so inserting at the front, middle or end is the
  // same step. A pilot equal in rank and callsign goes before the one already there.
  PurPilotData** link = &head;
  while (*link != nullptr &&
         ((*link)->rank < pilot->rank ||
          ((*link)->rank == pilot->rank && std::strcmp((*link)->callsign, pilot->callsign) < 0)))
    link = &(*link)->next;
  pilot->next = *link;
  *link = pilot;
  ++count;
  if (logisticsScreenHooks.makePilotOfferRow != nullptr)
    logisticsScreenHooks.makePilotOfferRow(pilot);
  return 0;
}

PurPilotData* PurPilotList::setPilotStatus(int32_t descIndex, int32_t status) {
  for (PurPilotData* pilot = head; pilot != nullptr; pilot = pilot->next) {
    if (pilot->descIndex == descIndex) {
      pilot->status = status;
      return pilot;
    }
  }
  return nullptr;
}

int32_t PurPilotList::getPilotInfo(int32_t index, PurPilotData** out) const {
  *out = nullptr;
  if (index < 0 || index >= count)
    return -1;
  PurPilotData* pilot = head;
  for (int32_t i = 0; i < index && pilot != nullptr; ++i)
    pilot = pilot->next;
  *out = pilot;
  return pilot != nullptr ? 0 : -1;
}

// Counted afresh on each call, because statuses are changed in place on the records.
int32_t PurPilotList::getVisiblePilotCount() const {
  int32_t visible = 0;
  for (const PurPilotData* pilot = head; pilot != nullptr; pilot = pilot->next) {
    if (pilot->status == 0)
      ++visible;
  }
  return visible;
}

int32_t PurPilotList::removePilot(int32_t index) {
  if (index < 0 || index >= count)
    return -1;
  PurPilotData** link = &head;
  // No null test is needed while count matches the links.
  for (int32_t i = 0; i < index; ++i)
    link = &(*link)->next;
  PurPilotData* pilot = *link;
  *link = pilot->next;
  --count;
  deletePilot(pilot);
  return 0;
}

void PurPilotList::destroy() {
  while (head != nullptr) {
    PurPilotData* pilot = head;
    head = pilot->next;
    deletePilot(pilot);
  }
  count = 0;
}
