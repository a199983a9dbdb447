// The results of a campaign mission: the points it earned, the home team's surviving pilots
// and walking machines (the salvaged ones after them) and the components salvaged from
// buildings, as a campaign packet file named after the scenario list entry. The file is
// written through a temporary, so a failed writer leaves the previous results and no partial
// file; the launch's temporary texts go once it is written.

#include <cstdio>
#include <string>
#include <vector>

#include "ai/VornRider.h"
#include "app/SystemConfig.h"
#include "campaign/CampaignComponents.h"
#include "campaign/CampaignTextWriter.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "core/File.h"
#include "core/PacketFile.h"
#include "mission/Scenario.h"
#include "mission/TacticalMap.h"
#include "units/BattleVorn.h"
#include "world/BigGameObject.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// The order is that of the unit's armor locations. The first eight names also title the body
// location blocks in writeVorn, so both uses depend on this order.
constexpr const char* armorKeys[11] = {
    "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
    "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};
constexpr const char* skillKeys[4] = {"Piloting", "Jumping", "Sensors", "Gunnery"};
// Number of Component lines written for each body location, in the order of the first eight
// armorKeys: 6 for the head and each leg, 12 for the torsos and arms.
constexpr int32_t criticalSpaces[8] = {6, 12, 12, 12, 12, 12, 6, 6};

// Names a profile text by its packet number. The writers and removeLaunchTexts share it, so
// cleanup finds the same files that were written.
std::string tpak(int32_t n) { return saveTempPath + "tpak" + std::to_string(n) + ".ovt"; }

bool missionLost() { return scenarioResult <= 3; }

// The home team's own units: the player's side (the home team's alignment, not its team
// number), and not a unit lent for a mission that was lost.
bool keeps(int32_t alignment, int32_t notMineYet) {
  // Without a home team, alignment 1 stands in for it. A unit with notMineYet set is dropped at
  // scenarioResult 3 and kept at 4.
  const int32_t home = homeTeam != nullptr ? homeTeam->alignment : 1;
  return alignment == home && !(notMineYet != 0 && missionLost());
}

// Clamps before converting, since a float outside the target's range has no defined conversion.
// The fraction is dropped: 12.9 gives 12, -3 gives 0 and 300 gives 255.
uint8_t cutByte(float value) {
  return static_cast<uint8_t>(value < 0.0f     ? 0
                              : value > 255.0f ? 255
                                               : static_cast<int32_t>(value));
}

// Writes one pilot's profile text. Null strings are written as empty ones, so each key is present
// whatever the pilot lacks.
int32_t writeWarrior(const std::string& path, VornRider* pilot) {
  CampaignTextWriter text;
  if (const int32_t result = text.create(path); result != 0)
    return logisticsFail(result, " could not create results pilot profile ");
  text.block("General");
  text.writeString("Name", pilot->name != nullptr ? pilot->name : "");
  text.writeString("Callsign", pilot->callsign != nullptr ? pilot->callsign : "");
  text.writeLong("paintScheme", pilot->paintScheme);
  text.writeString("pilotAudio", pilot->audioName != nullptr ? pilot->audioName : "");
  text.writeString("pilotVideo", pilot->videoName != nullptr ? pilot->videoName : "");
  text.writeString("Picture", pilot->picture != nullptr ? pilot->picture : "");
  text.writeString("Brain", pilot->brainName != nullptr ? pilot->brainName : "");
  text.writeBool("Assigned", true);
  text.writeBool("Ejected", pilot->status == 3 || pilot->status == 5 || pilot->status == 6);
  text.writeBool("NotMineYet", pilot->notMineYet != 0);
  text.writeLong("DescIndex", -1);
  text.writeLong("NameIndex", pilot->index);
  text.block("PersonalityTraits");
  text.writeChar("Professionalism", pilot->professionalism);
  text.writeChar("Decorum", pilot->decorum);
  text.writeChar("Aggressiveness", static_cast<int8_t>(pilot->getAggressiveness(0)));
  text.writeChar("Courage", pilot->courage);
  // Skills takes the current skillValues, cut to a char, while OriginalSkills and LatestSkills
  // both take the stored skills array.
  for (const char* block : {"Skills", "OriginalSkills", "LatestSkills"}) {
    text.block(block);
    for (int32_t s = 0; s < 4; ++s)
      text.writeChar(skillKeys[s], std::string(block) == "Skills" ? cutToChar(pilot->skillValues[s])
                                                                  : pilot->skills[s]);
  }
  text.block("SkillPoints");
  for (int32_t s = 0; s < 4; ++s)
    text.writeFloat(skillKeys[s], 0.0f);
  text.block("Status");
  text.writeChar("Wounds", cutToChar(pilot->wounds));
  return text.finish();
}

// The pilot argument is a position in the list of pilots being written, not a scenario warrior
// number, and is negative for a machine without one.
int32_t writeVorn(const std::string& path, BattleVorn* unit, int32_t pilot, bool salvaged) {
  CampaignTextWriter text;
  if (const int32_t result = text.create(path); result != 0)
    return logisticsFail(result, " could not create results unit profile ");
  text.block("Header");
  text.writeString("FileType", "VornProfile");
  text.block("General");
  text.writeString("VornType", "Vorn");
  text.writeString("Name", unit->name != nullptr ? unit->name : "");
  text.writeFloat("CurTonnage", unit->tonnage);
  text.writeString("icon", unit->icon);
  text.writeChar("Status", static_cast<int8_t>(unit->status));
  // Logistics keys a machine by its object type's id (the type's own chassis byte is a sprite
  // set number): the merge reads the type's internal structure by it.
  text.writeULong("Chassis", unit->type != nullptr ? static_cast<uint32_t>(unit->type->typeId)
                                                   : unit->chassis);
  // Any negative index goes into the file as -8, so the -1 used by the caller never appears there.
  text.writeLong("Pilot", pilot < 0 ? -8 : pilot);
  // A salvaged machine is written as unassigned and as owned outright; the home team's own
  // machines are written as assigned and keep their notMineYet flag.
  text.writeBool("Assigned", !salvaged);
  text.writeBool("NotMineYet", salvaged ? false : unit->notMineYet != 0);
  text.writeLong("DescIndex", unit->descIndex);
  text.writeLong("NameIndex", unit->nameIndex);
  text.writeLong("NameVariant", unit->nameVariant);
  text.block("Engine");
  text.writeFloat("Tonnage", unit->engineTonnage);
  text.writeULong("Rating", unit->engineRating);
  text.writeUChar("MaxRunSpeed", cutByte(unit->maxRunSpeed));
  text.block("Armor");
  text.writeUChar("Type", unit->armorType);
  text.writeFloat("Tonnage", unit->armorTonnage);
  // Two passes over the same eleven keys, maximum points first and then current ones. Locations
  // the unit does not have are written as 0, so the text has the same shape for each unit.
  for (const bool current : {false, true}) {
    text.block(current ? "CurArmorPoints" : "MaxArmorPoints");
    for (int32_t a = 0; a < 11; ++a) {
      const ArmorLocation* armor = a < unit->numArmorLocations ? &unit->armorLocations[a] : nullptr;
      text.writeUChar(armorKeys[a], armor == nullptr ? 0
                                    : current        ? cutByte(armor->armor)
                                                     : armor->maxArmor);
    }
  }
  text.block("InventoryInfo");
  text.writeUChar("NumOther", unit->numOther);
  text.writeUChar("NumWeapons", unit->numWeapons);
  text.writeUChar("NumAmmo", unit->numAmmo);
  for (int32_t l = 0; l < 8; ++l) {
    text.block(armorKeys[l]);
    const BodyLocation* body = l < unit->numBodyLocations ? &unit->bodyLocations[l] : nullptr;
    text.writeUChar("CASE", body != nullptr ? body->CASE : 0);
    text.writeUChar("CurInternalStructure",
                    body != nullptr ? cutByte(body->curInternalStructure) : 0);
    text.writeUChar("HotSpotNumber", body != nullptr ? body->hotSpotNumber : 0);
    for (int32_t s = 0; s < criticalSpaces[l]; ++s) {
      // The pair written for a space the unit does not have: inventory index 255 and state 0. For
      // a real space, any nonzero state is reduced to 1.
      uint8_t space[2] = {255, 0};
      if (body != nullptr && s < body->numCriticalSpaces) {
        space[0] = body->criticalSpaces[s].inventoryIndex;
        space[1] = static_cast<uint8_t>(body->criticalSpaces[s].state != 0 ? 1 : 0);
      }
      text.writeUCharArray(("Component:" + std::to_string(s)).c_str(), space, 2);
    }
  }
  // The inventory is ordered as other items, weapons, then ammunition, and the position alone
  // decides the extra key. With numOther 3 and numWeapons 2, items 0 to 2 get only MasterID, 3 and
  // 4 add FacesForward, and 5 onwards add Amount.
  const int32_t items = unit->getNumInventory();
  for (int32_t i = 0; i < items; ++i) {
    const InventoryItem& item = unit->inventory[i];
    text.block("Item:", i);
    text.writeUChar("MasterID", item.masterID);
    if (i >= unit->numOther && i < unit->numOther + unit->numWeapons)
      text.writeUChar("FacesForward", item.facesForward);
    else if (i >= unit->numOther + unit->numWeapons)
      text.writeLong("Amount", item.ammoAmount);
  }
  return text.finish();
}

// The listed texts packed as the results file; the previous file stays on any failure.
int32_t assemble(const std::string& target, const std::vector<std::string>& texts) {
  // A text's position in the list becomes its packet number, so the caller must put the index text
  // first. From here on, each failure before the close abandons the file, which keeps the previous
  // results in place.
  PacketFile file;
  if (const int32_t result = file.createAtomic(target.c_str()); result != 0)
    return logisticsFail(result, " could not create results file ", target.c_str());
  if (const int32_t result = file.reserve(static_cast<int32_t>(texts.size()), true); result != 0) {
    file.abandon();
    return logisticsFail(result, " could not create results file ", target.c_str());
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    File text;
    if (text.open(texts[i].c_str()) != 0) {
      file.abandon();
      return logisticsFail(logisticsNoFile, " could not open results text ", texts[i].c_str());
    }
    const int32_t length = text.getLength();
    std::vector<uint8_t> bytes(static_cast<size_t>(length > 0 ? length : 0));
    // An empty text skips the read, and a writePacket result of 0 or less counts as a failure only
    // when there were bytes to write.
    if ((length > 0 && text.read(bytes.data(), length) != length) ||
        (file.writePacket(static_cast<int32_t>(i), bytes.data(), length, packetLzw) <= 0 &&
         length > 0)) {
      file.abandon();
      return logisticsFail(logisticsNoFile, " could not write results file ", target.c_str());
    }
  }
  // The outcome of close is read from File::lastError, so it is cleared first; an error left by an
  // earlier file would otherwise be reported as a failure of this one.
  File::lastError = 0;
  file.close();
  if (File::lastError != 0)
    return logisticsFail(static_cast<int32_t>(File::lastError), " could not write results file ",
                         target.c_str());
  return 0;
}

// Results of the removals are ignored, because some of these names may not exist. The profiles
// argument must count each tpak text started, including one whose writing failed.
void removeLaunchTexts(const std::string& packetZero, int32_t profiles) {
  std::remove(packetZero.c_str());
  for (int32_t n = 0; n < profiles; ++n)
    std::remove(tpak(n).c_str());
  std::remove((saveTempPath + "bridge.ovt").c_str());
  for (int32_t k = 0; k < 12; ++k) {
    // The names run from vorn0000.ovt to vorn0011.ovt, and likewise for warr; 12 characters and
    // the terminator fit the 16.
    char name[16];
    std::snprintf(name, sizeof name, "vorn%04d.ovt", k);
    std::remove((saveTempPath + name).c_str());
    std::snprintf(name, sizeof name, "warr%04d.ovt", k);
    std::remove((saveTempPath + name).c_str());
  }
}

} // namespace

// First gathers pilots, machines and salvage, then writes the index text while creating one
// profile text for each pilot and machine, and finally packs them all. The first failure is the
// one returned. A missing name or scenario is refused before any file is touched.
int32_t MissionLogisticsBridge::missionResultsStartingOvtWriter(const char* name) {
  if (name == nullptr || name[0] == '\0' || scenario == nullptr)
    return logisticsFail(logisticsBadFile, " no mission to write results of ");
  std::vector<VornRider*> pilots;
  // Entry 0 of the warriors is not used. The loop is bound by both the stated number and the
  // vector's real size, so a larger numWarriors cannot read past the end.
  for (uint32_t w = 1; w <= scenario->numWarriors && w < scenario->warriors.size(); ++w) {
    VornRider* pilot = scenario->warriors[w];
    // A pilot counts only while linked to a walking machine. The side is taken from the machine,
    // the notMineYet flag from the pilot, so a pilot and his machine can be kept or dropped
    // separately.
    Mover* unit = pilot != nullptr ? pilot->vehicle : nullptr;
    if (unit != nullptr && unit->objectClass == BattleVornClass &&
        keeps(unit->getAlignment(), pilot->notMineYet))
      pilots.push_back(pilot);
  }
  std::vector<BattleVorn*> vorns;
  for (BaseObject* o = aurelPactVornList != nullptr ? aurelPactVornList->head : nullptr;
       o != nullptr; o = o->next)
    if (o->objectClass == BattleVornClass) {
      auto* unit = static_cast<BattleVorn*>(o);
      if (keeps(unit->getAlignment(), unit->notMineYet))
        vorns.push_back(unit);
    }
  std::vector<BattleVorn*> salvaged;
  // One total for each entry of campaignComponents, by its position there. Building salvage is
  // matched by masterId: stacks of 2 and 3 of the same component in two buildings add up to 5.
  int32_t components[campaignComponentCount] = {};
  TacticalMap* map = terrainTacticalMap;
  for (int32_t s = 0; map != nullptr && s < map->salvageCount; ++s) {
    GameObject* object = map->salvageObject(s);
    if (object == nullptr)
      continue;
    if (object->objectClass == BattleVornClass)
      salvaged.push_back(static_cast<BattleVorn*>(object));
    else if (object->isBuilding() != 0)
      for (SalvageItem* item = object->getSalvage(); item != nullptr; item = item->next)
        for (int32_t c = 0; c < campaignComponentCount; ++c)
          if (campaignComponents[c].masterId == item->component)
            components[c] += item->count;
  }

  const std::string packetZero = saveTempPath + name + ".ovt";
  CampaignTextWriter text;
  if (const int32_t result = text.create(packetZero); result != 0)
    return logisticsFail(result, " could not create results text ");
  text.block("General");
  text.writeString("PurchaseFile", "purchase");
  text.block("ResourcePoints");
  text.writeULong("numPoints", static_cast<uint32_t>(scenario->getResourcePoints()));
  text.block("Warriors");
  text.writeULong("NumWarriors", static_cast<uint32_t>(pilots.size()));
  // PacketNum counts profiles from 0 and runs on from pilots to machines: 2 pilots and 3 machines
  // get 0 to 1 and 2 to 4. The index text takes position 0 in texts, so profile n ends up as
  // packet n + 1 of the results file.
  int32_t packet = 0;
  std::vector<std::string> texts{packetZero};
  int32_t result = 0;
  for (size_t w = 0; w < pilots.size() && result == 0; ++w) {
    text.block("Warrior", static_cast<int32_t>(w));
    text.writeULong("PacketNum", static_cast<uint32_t>(packet));
    texts.push_back(tpak(packet));
    // The number advances even when the writer fails, so removeLaunchTexts also covers the text
    // that was left unfinished.
    result = writeWarrior(tpak(packet++), pilots[w]);
  }
  text.block("Vorns");
  text.writeULong("NumVorns", static_cast<uint32_t>(vorns.size() + salvaged.size()));
  int32_t v = 0;
  // Treats the two lists as one. With 3 own machines and 2 salvaged ones, u from 0 to 2 reads
  // vorns and u of 3 and 4 reads salvaged at 0 and 1.
  for (size_t u = 0; u < vorns.size() + salvaged.size() && result == 0; ++u) {
    const bool isSalvage = u >= vorns.size();
    BattleVorn* unit = isSalvage ? salvaged[u - vorns.size()] : vorns[u];
    // The link is found by comparing each kept pilot's vehicle with this machine. The index equals
    // the pilot's Warrior block number, because both follow the order of pilots.
    int32_t pilotIndex = -1;
    for (size_t w = 0; w < pilots.size(); ++w)
      if (pilots[w]->vehicle == unit)
        pilotIndex = static_cast<int32_t>(w);
    // Changes the live unit as well as what is written: a salvaged machine no longer counts as
    // lent.
    if (isSalvage)
      unit->notMineYet = 0;
    text.block("Vorn", v++);
    text.writeULong("PacketNum", static_cast<uint32_t>(packet));
    texts.push_back(tpak(packet));
    result = writeVorn(tpak(packet++), unit, isSalvage ? -1 : pilotIndex, isSalvage);
  }
  text.block("Components");
  text.writeULong("NumComponents", static_cast<uint32_t>(campaignComponentCount));
  // Each known component gets a block, even with a count of 0, so NumComponents matches the number
  // of blocks.
  for (int32_t c = 0; c < campaignComponentCount; ++c) {
    text.block("Componant", c);
    text.comment(campaignComponents[c].comment);
    text.writeUChar("ComponantId", campaignComponents[c].masterId);
    text.writeLong("NumAvailable", components[c]);
  }
  // The index text is finished even after an earlier failure, but its own error is reported only
  // if nothing failed before it.
  if (const int32_t finished = text.finish(); result == 0 && finished != 0)
    result = logisticsFail(finished, " could not write results text ");
  // Must follow finish, since assemble reopens the index text from disk along with the profiles.
  if (result == 0)
    result = assemble(savePath + name + ".pkk", texts);
  // Runs after success and failure alike, and only after assemble, which reads the very files
  // removed here.
  removeLaunchTexts(packetZero, packet);
  return result;
}
