// The results of a won mission merged into the start file's state: the points earned, the
// pilots and walking machines that came back (lent ones become the player's), the vehicles
// that went in removed, ejected and dead pilots out of their units, salvaged components
// into the stock.

#include <cstdio>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/CampaignLoad.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/PlainName.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "mission/Mission.h"
#include "world/MasterComponent.h"

namespace {

// Upper bounds for the counts read from the file, so a damaged count is refused before a loop
// starts on it.
constexpr int32_t listCountLimit = 4096;
constexpr int32_t componentBlockLimit = 256;

int32_t bad(const char* text, const char* extra = nullptr) {
  return logisticsFail(logisticsBadFile, text, extra);
}

std::string numbered(const char* stem, int32_t n) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%d", stem, n);
  return name;
}

// The scenario the results file is named after: the one before the (advanced) mission index,
// at index 0 the mission's current one. Empty when there is none.
std::string resultsName(const Logistics& log) {
  if (mission == nullptr)
    return {};
  // The index has already moved on to the next mission: at 3 the results belong to
  // scenarioNames[2]. At 0 there is no earlier entry, so scenarioId is used without subtracting;
  // the range check below covers both cases.
  const int32_t index =
      log.currentMissionIndex > 0 ? log.currentMissionIndex - 1 : mission->scenarioId;
  if (index < 0 || static_cast<size_t>(index) >= mission->scenarioNames.size())
    return {};
  return mission->scenarioNames[static_cast<size_t>(index)];
}

// Walks blocks Warrior0 up to the count, each pointing to a packet of the same file. A failure
// returns at once and keeps the pilots merged so far.
int32_t mergePilots(Logistics& log, PacketFile& file, VarEzaFile& text) {
  int32_t count = 0;
  int32_t result = readListCount(text, "Warriors", "NumWarriors", listCountLimit, count,
                                 " could not read warrior count ");
  if (result != 0)
    return result;
  for (int32_t i = 0; i < count; ++i) {
    const std::string block = numbered("Warrior", i);
    if (text.seekBlock(block.c_str()) != 0)
      return bad(" could not find warrior block ", block.c_str());
    char profile[80] = {};
    // The test is inverted on purpose: finding a Profile key is the failure, since a pilot in a
    // results file has to be stored as a packet.
    if (text.readIdString("Profile", profile, sizeof profile) == 0)
      return bad(" Somehow game write out a profile instead of a packet ! ");
    uint32_t packetNum = 0;
    if (text.readIdULong("PacketNum", packetNum) != 0)
      return bad(" could not find warrior Data ", block.c_str());
    if (packetNum >= static_cast<uint32_t>(file.getNumPackets()) - 1u || file.getNumPackets() < 2)
      return bad(" could not find warrior Data ", " (PacketNum past the packets)");
    const auto packet = static_cast<int32_t>(packetNum + 1);
    // Replacing is tried first so that a pilot already assigned is updated and not duplicated.
    // Only result 5 leads to adding the packet as a new pilot; any other nonzero result ends the
    // merge.
    result = log.assignedWarriors->replaceWarrior(&file, packet);
    if (result == 5)
      result = log.assignedWarriors->addWarrior(&file, packet, 0);
    if (result != 0)
      return result;
  }
  return 0;
}

// Handles two kinds of entry: one with a Profile name is added to the ready list by that name, one
// without it must give a PacketNum whose packet holds the unit.
int32_t mergeVorns(Logistics& log, PacketFile& file, VarEzaFile& text) {
  int32_t count = 0;
  int32_t result = readListCount(text, "Vorns", "NumVorns", listCountLimit, count,
                                 " could not read vorn count ");
  if (result != 0)
    return result;
  for (int32_t i = 0; i < count; ++i) {
    const std::string block = numbered("Vorn", i);
    if (text.seekBlock(block.c_str()) != 0)
      return bad(" could not find vorn block ", block.c_str());
    char profileName[80] = {};
    if (text.readIdString("Profile", profileName, sizeof profileName) == 0) {
      // The name comes out of the file, so it must be a plain base name before it is used to find
      // a profile.
      if (!isPlainBaseName(profileName))
        return bad(" could not find Vorn Data ", " (not a plain profile name)");
      if ((result = log.readyVorns->addVorn(profileName, 0, 1, 1)) != 0)
        return result;
      continue;
    }
    uint32_t packetNum = 0;
    if (text.readIdULong("PacketNum", packetNum) != 0)
      return bad(" could not find Vorn Data ", block.c_str());
    int32_t assigned = 0;
    {
      // The profile is opened only to read the Assigned flag. The inner scope ends it before the
      // same packet is handed to the lists through the file.
      VarEzaFile profile;
      if ((result = openProfilePacket(file, packetNum, profile,
                                      "could not find vorn packet in save file")) != 0)
        return result;
      if (profile.seekBlock("General") != 0)
        return bad("could not find [General] block in vorn packet in save file");
      if (profile.readIdBoolean("Assigned", assigned) != 0)
        return bad(
            "could not find Assigned variable in [General] block in vorn packet in save file");
    }
    const auto packet = static_cast<int32_t>(packetNum + 1);
    // An assigned unit updates its entry in the ready list, or joins that list on result 5. An
    // unassigned one goes straight to the owned list, with no attempt to replace.
    if (assigned != 0) {
      result = log.readyVorns->replaceVorn(&file, packet);
      if (result == 5)
        result = log.readyVorns->addVorn(&file, packet);
    } else {
      result = log.ownedVorns->addVorn(&file, packet);
    }
    if (result != 0)
      return result;
  }
  return 0;
}

// Units that joined during the mission get the pilots that came with them, which the pilot
// merge put at the front of the assigned list.
void takeJoinedUnits(Logistics& log) {
  int32_t joined = 0;
  for (const LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next)
    if (u->notMineYet != 0)
      ++joined;
  if (joined == 0)
    return;
  // Existing indexes move up to make room for the pilots at the front. With 2 joined units, old
  // indexes 0 and 1 become 2 and 3, and the joined units then take 0 and 1 in list order. This
  // pass must run before notMineYet is cleared, as that flag tells the two groups apart; units
  // without a pilot keep their negative index.
  for (LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next)
    if (u->notMineYet == 0 && u->pilotIndex >= 0)
      u->pilotIndex += joined;
  int32_t next = 0;
  for (LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next)
    if (u->notMineYet != 0) {
      u->pilotIndex = next++;
      u->notMineYet = 0;
    }
}

// Pilots that ejected (and live) or died leave their units: the unit goes to the owned list
// without a pilot, the pilot to the roster. 0, or the coded failure for a unit naming a pilot
// the assigned list does not hold.
int32_t releasePilots(Logistics& log, bool dead) {
  // Each release changes the lists and the positions in them, so the scan starts over from the
  // head after every one. It ends because each round takes a unit out of the ready list, and the
  // last round finds none to release.
  for (bool again = true; again;) {
    again = false;
    int32_t unitIndex = 0;
    for (LogVorn* unit = log.readyVorns->head; unit != nullptr; unit = unit->next, ++unitIndex) {
      if (unit->pilotIndex < 0)
        continue;
      LogWarrior* pilot = nullptr;
      if (log.assignedWarriors->getWarriorInfo(unit->pilotIndex, &pilot) != 0 || pilot == nullptr)
        return bad(" Warrior in an assigned vorn is NULL ");
      // The two modes do not overlap: a pilot who ejected but has zero health is left for the dead
      // pass.
      const bool leaves =
          dead ? pilot->health == 0.0f : pilot->ejected != 0 && pilot->health > 0.0f;
      if (!leaves)
        continue;
      // Kept before the unit is changed, because both the extraction and the index shift below
      // need the old value.
      const int32_t pilotIndex = unit->pilotIndex;
      LogVorn* taken = nullptr;
      LogWarrior* leaving = nullptr;
      log.readyVorns->extractVorn(unitIndex, &taken);
      log.assignedWarriors->extractWarrior(pilotIndex, &leaving);
      // Taking a pilot out closes the gap in the assigned list, so the indexes behind it must
      // follow. If pilot 2 leaves, a unit that named pilot 3 has to name 2.
      log.shiftPilots(pilotIndex + 1, -1);
      taken->pilotIndex = -1;
      taken->assigned = 0;
      taken->deployed = 0;
      leaving->ejected = 0;
      leaving->deployed = 0;
      leaving->assigned = 0;
      log.ownedVorns->addVorn(taken, 1);
      // Recalculated only after the pilot index has been cleared, so the unit no longer counts the
      // pilot who left.
      taken->calcPilotModifier();
      log.roster->addWarrior(leaving, 1);
      again = true;
      break;
    }
  }
  return 0;
}

// Adds each block's signed count to the stock, keeping the result between 0 and 32767. Blocks with
// a count of zero are passed over before their master id is checked.
int32_t mergeComponents(Logistics& log, VarEzaFile& text) {
  int32_t count = 0;
  int32_t result = readListCount(text, "Components", "NumComponents", componentBlockLimit, count,
                                 " could not read component count ");
  if (result != 0)
    return result;
  for (int32_t i = 0; i < count; ++i) {
    uint8_t masterId = 0;
    int32_t salvaged = 0;
    if ((result = readComponentBlock(text, i, masterId, salvaged)) != 0)
      return result;
    if (salvaged == 0)
      continue;
    // The id is checked against the component table before the inventory is touched, so an
    // undefined component fails the merge.
    const MasterComponent* row = masterComponent(masterId);
    if (row == nullptr || !row->defined())
      return bad("Could not find Component Master ID", " (no such component)");
    const int32_t index = log.inventory->getIndexFromMasterID(masterId);
    if (index < 0) {
      // Salvage of a component the stock has none of starts its entry.
      if (salvaged < 0)
        continue;
      // Limited before narrowing to 16 bits: 40000 becomes 32767 and does not wrap to a negative
      // amount.
      const auto amount = static_cast<int16_t>(salvaged > 32767 ? 32767 : salvaged);
      _LogInventoryStat* stat =
          log.inventory->createStat(i, 0, 0, 0, amount, amount, statNotPlaced);
      if (stat == nullptr || log.inventory->addItem(masterId, stat, i) < 0)
        return logisticsFail(logisticsNoMemory, "Not enough memory for InventoryList");
      // The entry is looked up again by master id, since the earlier index was negative, and its
      // count is set to the limited amount.
      if (_LogInventoryItem* item =
              log.inventory->getItemInfo(log.inventory->getIndexFromMasterID(masterId));
          item != nullptr)
        item->count = amount;
      continue;
    }
    _LogInventoryItem* item = log.inventory->getItemInfo(index);
    // Summed in 64 bits so that the addition cannot overflow before the limits apply: 32760 + 20
    // gives 32767, and 5 - 9 gives 0.
    const int64_t sum = static_cast<int64_t>(item->count) + salvaged;
    item->count = sum < 0 ? 0 : sum > 32767 ? 32767 : static_cast<int32_t>(sum);
  }
  return 0;
}

} // namespace

// Steps run in a fixed order: points, pilots, units, vehicles, joined units, releases, components,
// healing. Nothing is rolled back on failure, so a caller that gets a nonzero result must not go
// on with this state.
int32_t mergeMissionResults(Logistics& log, bool& merged) {
  merged = false;
  const std::string name = resultsName(log);
  // An empty or unsuitable name counts as no results: the call succeeds with merged still false.
  if (name.empty() || !isPlainBaseName(name.c_str()))
    return 0;
  const std::string path = campaignFilePath(name, ".pkk");
  // No results file: no mission was played to its end since this start file was written.
  if (!File::fileExists(path.c_str()))
    return 0;
  PacketFile file;
  VarEzaFile text;
  int32_t result = openCampaignText(file, path, text, " could not open mission result file ",
                                    " could not find mission result file ",
                                    " could not open mission result file ",
                                    " could not find General Block in mission file ");
  if (result != 0)
    return result;
  // Read without a seek because openCampaignText leaves the text in General. The key must be
  // present, though its value is not used further here.
  char purchase[ovtLineLimit + 2] = {};
  if (text.readIdString("purchaseFile", purchase, sizeof purchase) != 0)
    return bad(" cound not read purchasing file in campain file ");
  if (text.seekBlock("ResourcePoints") != 0)
    return bad(" could not find Resource Points ");
  uint32_t points = 0;
  if (text.readIdULong("numPoints", points) != 0)
    return bad(" Could not find resource points in mission file ");
  // The unsigned value is taken as signed, so a loss can be carried: 4294967246 reads as -50, and
  // 100 points become 50. The 64-bit sum is then limited to the 32-bit range.
  const int64_t sum = static_cast<int64_t>(ResourcePoints) + static_cast<int32_t>(points);
  ResourcePoints = sum > INT32_MAX   ? INT32_MAX
                   : sum < INT32_MIN ? INT32_MIN
                                     : static_cast<int32_t>(sum);

  if ((result = mergePilots(log, file, text)) != 0 || (result = mergeVorns(log, file, text)) != 0)
    return result;
  // The vehicles that went into the mission do not come back.
  while (log.readyVehicles->head != nullptr && log.readyVehicles->head->deployed != 0)
    log.readyVehicles->removeVehicle(0);
  // Must come before the releases, which look pilots up by index and would otherwise pick the
  // wrong ones while the joined pilots sit at the front.
  takeJoinedUnits(log);
  if ((result = releasePilots(log, false)) != 0 || (result = releasePilots(log, true)) != 0)
    return result;
  if ((result = mergeComponents(log, text)) != 0)
    return result;
  // Healing comes after the releases because they judge pilots by health, and by now the assigned
  // list holds only those who stayed with it.
  log.assignedWarriors->heal(1.0f);
  // Set only once every step has succeeded, so a failed merge reports false.
  merged = true;
  return 0;
}
