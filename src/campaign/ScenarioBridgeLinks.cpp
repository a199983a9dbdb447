// The blocks of the bridge that name parts and pilots by number (carriers, trains, buses,
// groups), the objectives, and the units the mission lends the player. Each number is carried
// through the renumbering, so it names in the bridge what it named in the mission file.

#include <cstring>
#include <string>

#include "campaign/LogisticsError.h"
#include "campaign/ScenarioBridgeCopy.h"
#include "campaign/ScenarioBridgeSteps.h"
#include "core/VarEzaFile.h"
#include "mission/ScenarioFile.h"

namespace bridge {

namespace {

using K = KeyType;

std::string numbered(const char* prefix, int32_t n) { return prefix + std::to_string(n); }

// Copies a part number key, renumbered.
int32_t copyPart(Copier& c, const Renumbering& maps, const char* key, const char* missing,
                 const char* illegal) {
  // Both files must already be at the right block. A number the renumbering rejects returns the
  // coded error with the caller's text, and nothing is written for the key.
  int32_t old = 0, renumbered = 0, result = 0;
  if ((result = c.readLong(key, old, missing)) != 0 ||
      (result = maps.part(old, renumbered, illegal)) != 0)
    return result;
  return c.writeLong(key, renumbered);
}

// Groups have no stored count: numbers are tried from 0 until one is missing, so a commander
// without groups is valid and groups after a gap are not reached.
int32_t copyGroups(Copier& c, const Renumbering& maps, int32_t commander, const char* missing) {
  for (int32_t g = 0;; ++g) {
    const std::string name = "Commander" + std::to_string(commander) + "Group:" + std::to_string(g);
    if (!c.present(name))
      return 0;
    // Entries below 1 are empty places and pass through unchanged; the others are renumbered in
    // place, keeping their position in the array.
    int32_t mates[bridgeGroupSlots] = {};
    if (c.in.readIdLongArray("Mates", mates, bridgeGroupSlots) != 0)
      return logisticsFail(logisticsBadFile, missing);
    for (int32_t& mate : mates)
      if (mate >= 1)
        if (const int32_t result = maps.part(mate, mate, " Illegal part number in Mates ");
            result != 0)
          return result;
    int32_t result = 0;
    if ((result = c.begin(name)) != 0 ||
        (result = c.writeLongArray("Mates", mates, bridgeGroupSlots)) != 0)
      return result;
  }
}

} // namespace

// Judges the block currently being read, so the caller must have selected a Part block first. A
// part without TeamId or Active is simply not lent.
bool isLentPart(VarEzaFile& in) {
  int8_t team = 0;
  int32_t active = 1, captureable = 0;
  if (in.readIdChar("TeamId", team) != 0 || in.readIdLong("Active", active) != 0)
    return false;
  // Either spelling of the key is accepted; with neither present the part counts as not
  // capturable.
  if (in.readIdBoolean("Captureable", captureable) != 0 &&
      in.readIdBoolean("Capturable", captureable) != 0)
    captureable = 0;
  // A team 0 part with Active 1 is lent if it can be captured, and one with Active 0 is lent
  // regardless. A part of team 1 is not lent even when inactive.
  return team == 0 && (active == 0 || captureable != 0);
}

// A mission without carriers is valid and its bridge gets no carrier block. Otherwise each
// ECarrier block from 0 up to the count must exist.
int32_t copyCarriers(Copier& c, const Renumbering& maps) {
  if (!c.present("Zozazudid Carriers"))
    return 0;
  int32_t carriers = 0, result = 0;
  if ((result = c.readLong("Carriers", carriers,
                           " Could not read carriers in zozazudid carriers block")) != 0 ||
      (result = c.begin("Zozazudid Carriers")) != 0 ||
      (result = c.writeLong("Carriers", carriers)) != 0)
    return result;
  for (int32_t n = 0; n < carriers; ++n) {
    const std::string name = numbered("ECarrier", n);
    // Read side and write side move to the carrier's block together, since copyPart reads from one
    // and writes to the other.
    if ((result = c.seek(name, " Could not find carrier block")) != 0 ||
        (result = c.begin(name)) != 0 ||
        (result = copyPart(c, maps, "Carrier", " Could not read carrier in carrier block",
                           "Illegal part number for zozazudid carrier ")) != 0)
      return result;
    for (int32_t e = 0; e < maxCarrierZozazudids; ++e) {
      const std::string key = numbered("Zozazudid", e);
      // The list has no count, so each key is probed first and the first missing one ends it.
      // copyPart then reads the key again, and from there on a failure is a real error.
      int32_t probe = 0;
      if (c.in.readIdLong(key.c_str(), probe) != 0)
        break;
      if ((result = copyPart(c, maps, key.c_str(), " Could not read zozazudid",
                             "Illegal part number for zozazudid ")) != 0)
        return result;
    }
  }
  return 0;
}

// Objectives name no parts or pilots in the copied keys, so this step needs no renumbering.
int32_t copyObjectives(Copier& c) {
  // A mission without TimeLeft gets -1, and the bridge always carries the key.
  int32_t timeLeft = -1;
  uint32_t count = 0, aurel = 0, kesh = 0;
  int32_t result = 0;
  if ((result = c.seek("Objectives", " Could not find Objective Block ")) != 0)
    return result;
  if (c.in.readIdLong("TimeLeft", timeLeft) != 0)
    timeLeft = -1;
  if ((result = c.readULong("NumObjectives", count,
                            " Could not find numObjectives in Objective Block ")) != 0)
    return result;
  // A count equal to maxScenarioObjectives is already refused, so the largest accepted is one
  // less. The check also keeps the later cast to a signed number in range.
  if (count >= static_cast<uint32_t>(maxScenarioObjectives))
    return logisticsFail(bridgeBadMission, " Too Many Objectives ");
  if (c.in.readIdULong("NumAurelPactObjectives", aurel) != 0)
    aurel = 0;
  if (c.in.readIdULong("NumKeshObjectives", kesh) != 0)
    kesh = 0;
  if ((result = c.begin("Objectives")) != 0 || (result = c.writeLong("TimeLeft", timeLeft)) != 0 ||
      (result = c.writeULong("NumObjectives", count)) != 0)
    return result;
  // The two side counts are written as a pair or not at all: 3 and 0 writes both, 0 and 0 writes
  // neither, even if the mission had the keys.
  if ((aurel != 0 || kesh != 0) && ((result = c.writeULong("NumAurelPactObjectives", aurel)) != 0 ||
                                    (result = c.writeULong("NumKeshObjectives", kesh)) != 0))
    return result;
  // Points and Radius may be missing from an objective; the other four keys are required. TimeLeft
  // is a float here, unlike the whole number of the same name in the Objectives block.
  static const KeyCopy keys[] = {{"Name", K::String, 255},      {"Type", K::ULong},
                                 {"TimeLeft", K::Float},        {"Status", K::ULong},
                                 {"Points", K::Long, 0, false}, {"Radius", K::Float, 0, false}};
  for (int32_t o = 0; o < static_cast<int32_t>(count); ++o) {
    const std::string name = numbered("Objective", o);
    if ((result = c.seek(name, " Could not find ObjectiveNumber Block ")) != 0 ||
        (result = c.begin(name)) != 0)
      return result;
    for (const KeyCopy& key : keys)
      if ((result = c.copy(key)) != 0)
        return result;
  }
  return 0;
}

// Only commanders 1 and 2 are carried over. The groups of commander 0 are the player's lances,
// which writeForces builds from the drop zones.
int32_t copyTeams(Copier& c, const Renumbering& maps) {
  int32_t allied = 0, result = 0;
  if ((result = c.seek("Teams", " Could not find Teams Block in Scenario ")) != 0)
    return result;
  if (c.in.readIdBoolean("AlliedTeam", allied) != 0)
    return logisticsFail(logisticsBadFile, " Could not find Allied Team flag in Scenario ");
  if ((result = c.begin("Teams")) != 0 || (result = c.writeBoolean("AlliedTeam", allied != 0)) != 0)
    return result;
  if ((result = copyGroups(c, maps, 1, " could not find Mates in KeshTeam in Scenario File ")) != 0)
    return result;
  return copyGroups(c, maps, 2, " could not find Mates in AlliedTeam in Scenario File ");
}

// Trains are optional, but once the block is there each numbered train needs its own block and its
// car count.
int32_t copyTrains(Copier& c, const Renumbering& maps) {
  if (!c.present("Trains"))
    return 0;
  int32_t trains = 0, result = 0;
  if ((result = c.readLong("NumTrains", trains, " Could not read numTrains ")) != 0 ||
      (result = c.begin("Trains")) != 0 || (result = c.writeLong("NumTrains", trains)) != 0)
    return result;
  for (int32_t t = 0; t < trains; ++t) {
    const std::string name = numbered("Train", t);
    int32_t cars = 0;
    if ((result = c.seek(name, " could not find trainBlock ")) != 0 ||
        (result = c.readLong("NumCars", cars, " could not find numCars ")) != 0 ||
        (result = c.begin(name)) != 0 || (result = c.writeLong("NumCars", cars)) != 0)
      return result;
    // Every car names a part of its own, so more cars than parts is a hostile count.
    if (cars < 0 || static_cast<size_t>(cars) >= maps.parts.size())
      return logisticsFail(bridgeBadMission, " Too Many Cars in train block");
    // The cars are counted, so each key from Car0 on must be present; a gap is an error here,
    // unlike in the open-ended passenger list of a bus.
    for (int32_t n = 0; n < cars; ++n) {
      const std::string key = numbered("Car", n);
      if ((result = copyPart(c, maps, key.c_str(), " could not find carBlock ",
                             "Illegal part number for train car ")) != 0)
        return result;
    }
  }
  return 0;
}

// A bus is itself a part, while its passengers are pilots, so the two kinds of number go through
// different halves of the renumbering.
int32_t copyBuses(Copier& c, const Renumbering& maps) {
  if (!c.present("BusBlock"))
    return 0;
  int32_t buses = 0, result = 0;
  if ((result = c.readLong("Buses", buses, " Could not read buses in bus block")) != 0 ||
      (result = c.begin("BusBlock")) != 0 || (result = c.writeLong("Buses", buses)) != 0)
    return result;
  for (int32_t b = 0; b < buses; ++b) {
    const std::string name = numbered("Bus", b);
    if ((result = c.seek(name, " Could not find bus block ")) != 0 ||
        (result = c.begin(name)) != 0 ||
        (result = copyPart(c, maps, "Bus", " Could not read bus in bus block",
                           "Illegal part number for bus ")) != 0)
      return result;
    for (int32_t p = 0; p < maxBusPassengers; ++p) {
      const std::string key = numbered("Passenger", p);
      int32_t old = 0, renumbered = 0;
      // The first missing passenger key ends the list, so an empty bus is valid.
      if (c.in.readIdLong(key.c_str(), old) != 0)
        break;
      if ((result = maps.pilot(old, renumbered, "Illegal passenger ")) != 0 ||
          (result = c.writeLong(key.c_str(), renumbered)) != 0)
        return result;
    }
  }
  return 0;
}

// Only reads the mission: the list it fills is turned into units by addLentUnits. On failure the
// list may hold the units found so far.
int32_t readLentUnits(Copier& c, std::vector<BridgeLentUnit>& lent) {
  lent.clear();
  uint32_t parts = 0;
  int32_t result = 0;
  if ((result = c.seek("Parts", " Could not find Parts Block ")) != 0 ||
      (result = c.readULong("NumParts", parts, "Could not read Num Parts ")) != 0)
    return result;
  // Bounds the loop and keeps the cast to a signed number in range.
  if (parts > static_cast<uint32_t>(maxScenarioParts))
    return logisticsFail(bridgeBadMission, " Too Many Parts ");
  // Part blocks are numbered from 1, and a missing number stops the launch.
  for (int32_t p = 1; p <= static_cast<int32_t>(parts); ++p) {
    int8_t team = 0;
    int32_t active = 0;
    if ((result = c.seek(numbered("Part", p), " Could not locate part block")) != 0)
      return result;
    // TeamId and Active are read here only to report their absence, because isLentPart would
    // quietly take a part lacking them as not lent.
    if (c.in.readIdChar("TeamId", team) != 0)
      return logisticsFail(logisticsBadFile, "Could not read alignment");
    if (c.in.readIdLong("Active", active) != 0)
      return logisticsFail(logisticsBadFile, " Could not read Active ");
    if (!isLentPart(c.in))
      continue;
    // Tested before adding, so four lent units pass and the fifth stops the launch.
    if (lent.size() >= static_cast<size_t>(maxLentUnits))
      return logisticsFail(bridgeBadMission, " Too Many Inactive parts.  Only allowed 4!! ");
    BridgeLentUnit unit;
    if ((result = c.readText("ObjectProfile", unit.profile, sizeof unit.profile,
                             " Could not find ObjectProfile in PartNumber Block ")) != 0 ||
        (result = c.readFloat("PositionX", unit.x, " Could not find Corvane Part Position ")) !=
            0 ||
        (result = c.readFloat("PositionY", unit.y, " Could not find Corvane Part Position ")) !=
            0 ||
        (result =
             c.readFloat("Rotation", unit.rotation, " Could not find Corvane Part Rotation ")) != 0)
      return result;
    // The part's control kind says what it is (1 walking machine, 2 vehicle); only a part
    // without one is judged by its profile name, where a "v" marks a vehicle.
    uint32_t control = 0;
    // A readable control kind of 1 or 2 wins over the name. With kind 1, a profile containing a
    // "v" is still a vorn; with kind 0 or no key, that letter makes it a vehicle.
    if (c.in.readIdULong("ControlDataType", control) == 0 && (control == 1 || control == 2))
      unit.kind = control == 2 ? logPartVehicle : logPartVorn;
    else
      unit.kind = std::strpbrk(unit.profile, "vV") != nullptr ? logPartVehicle : logPartVorn;
    // addLentUnits looks up the Warrior block by this number, so a vorn without one is refused. A
    // vehicle skips the check and keeps pilot 0, which addLentUnits does not use.
    if (unit.kind == logPartVorn && (c.in.readIdULong("Pilot", unit.pilot) != 0 || unit.pilot == 0))
      return logisticsFail(logisticsBadFile, " No pilot for this part ");
    lent.push_back(unit);
  }
  return 0;
}

} // namespace bridge
