// The ground vehicles' sample data: the class blocks of the tracked tank (110), the hover
// scout (111), the mine layer (112), the mine sweeper (113), the refit truck (114) and the
// infantry carrier (115), the game-system "GroundVehicle:" blocks, a unit profile of each in
// data/profiles, and the fuzz seeds of their readers.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

namespace {

const char* const locationNames[5] = {"Front", "Left", "Right", "Rear", "Turret"};

// The special roles a vehicle type may give (all off by default).
struct Roles {
  int32_t refitPoints = 0;
  bool mineSweeper = false;
  int32_t minesToLay = 0;
  bool carrier = false;
  int32_t seats = 0;
};

// What differs between the sample vehicles.
struct Vehicle {
  int32_t id;
  int32_t side; // "Alignment": 0 the first side, 1 the second
  const char* name;
  int32_t chassis; // row of the terrain throttle tables: 0 tracked, 1 wheeled, 2 hover
  float tons;
  std::vector<int32_t> structure; // per location
  int32_t turretRate;             // 0: no turret that turns
  int32_t turretYaw;
  int32_t yawRate;
  float topSpeed;  // metres per second
  uint32_t sprite; // appearance type id: kind 5 a vehicle sprite, kind 9 a pop-up
  Roles roles;
};

const Vehicle tank{110, 0,   "Rampart", 0,     50.0f,    std::vector<int32_t>{12, 10, 10, 8, 9},
                   60,  180, 720,       12.0f, tankType, Roles{}};
const Vehicle scout{111, 1, "Wisp", 2,     20.0f,          std::vector<int32_t>{6, 5, 5, 4, 0},
                    0,   0, 900,    24.0f, hoverScoutType, Roles{}};
// The mine layer carries six mines; the sweeper clears them with its plough in front.
const Vehicle layer{112, 0, "Sower", 1,     30.0f,          std::vector<int32_t>{8, 7, 7, 6, 0},
                    0,   0, 720,     10.0f, cargoTruckType, Roles{.minesToLay = 6}};
const Vehicle sweeper{113, 0,  "Plough", 0,    40.0f,    std::vector<int32_t>{14, 8, 8, 6, 6},
                      45,  90, 720,      8.0f, tankType, Roles{.mineSweeper = true}};
// The refit truck keeps its refit points where a turret's armour would be.
const Vehicle tender{114, 0, "Tender", 1,     25.0f,         std::vector<int32_t>{7, 6, 6, 5, 4},
                     0,   0, 720,      11.0f, fuelTruckType, Roles{.refitPoints = 120}};
// The carrier takes infantry aboard and has two seats for pilots.
const Vehicle drover{115, 1, "Drover", 1,     35.0f,          std::vector<int32_t>{10, 8, 8, 7, 0},
                     0,   0, 720,      14.0f, cargoTruckType, Roles{.carrier = true, .seats = 2}};

const Vehicle* const sampleVehicles[] = {&tank, &scout, &layer, &sweeper, &tender, &drover};

const Vehicle& vehicleOf(int32_t id) {
  for (const Vehicle* vehicle : sampleVehicles)
    if (vehicle->id == id)
      return *vehicle;
  return tank;
}

struct Item {
  int32_t masterId;
  int32_t value = 0; // facing for weapons, rounds for ammunition (-1 a full load)
};

struct Profile {
  const char* file;
  const Vehicle* vehicle;
  const char* crew;
  int32_t moveSpeed;
  std::vector<Item> others;
  std::vector<Item> weapons;
  std::vector<Item> ammo;
  std::vector<int32_t> armor; // per location
};

std::vector<Profile> sampleProfiles() {
  // The tank: a heavy beam and a slug thrower in the turret. The scout: a light beam and a
  // short rack firing straight ahead. The mine layer and the sweeper defend themselves with a
  // slug thrower and a light beam; the refit truck goes unarmed; the carrier has a light beam
  // and a short rack.
  return {{"rampart.ovt",
           &tank,
           "Tank Crew",
           12,
           {{1}, {2}, {5}},
           {{21, 1}, {22, 1}},
           {{30, -1}},
           {30, 20, 20, 14, 18}},
          {"wisp.ovt",
           &scout,
           "Scout Crew",
           24,
           {{1}, {2}, {5}},
           {{20, 1}, {24, 1}},
           {{32, 24}},
           {12, 8, 8, 6, 0}},
          {"sower.ovt",
           &layer,
           "Sapper Crew",
           10,
           {{1}, {2}, {5}},
           {{22, 1}},
           {{30, 100}},
           {16, 12, 12, 10, 0}},
          {"plough.ovt",
           &sweeper,
           "Sweeper Crew",
           8,
           {{1}, {2}, {5}},
           {{20, 1}},
           {},
           {36, 16, 16, 12, 10}},
          {"tender.ovt", &tender, "Tender Crew", 11, {{1}, {2}, {5}}, {}, {}, {12, 10, 10, 8, 0}},
          {"drover.ovt",
           &drover,
           "Carrier Crew",
           14,
           {{1}, {2}, {5}},
           {{20, 1}, {24, 1}},
           {{32, -1}},
           {20, 14, 14, 10, 0}}};
}

std::vector<uint8_t> profileText(const Profile& profile) {
  OvtText ovt;
  ovt.block("Header");
  ovt.string("FileType", "GroundVehicleProfile");
  ovt.block("General");
  ovt.string("Crew", profile.crew);
  ovt.flag("NotMineYet", false);
  ovt.whole("DescIndex", -1);
  ovt.whole("NameIndex", 0);
  ovt.real("CurTonnage", profile.vehicle->tons);
  ovt.small("Status", 0);
  ovt.string("icon", profile.vehicle->name);
  ovt.block("Engine");
  ovt.real("Tonnage", profile.vehicle->tons / 5.0f);
  ovt.unsignedWhole("Rating", static_cast<int64_t>(profile.vehicle->tons) * 4);
  ovt.byte("MaxMoveSpeed", profile.moveSpeed);
  ovt.block("Armor");
  ovt.byte("Type", 0);
  ovt.real("Tonnage", profile.vehicle->tons / 6.0f);
  ovt.block("InventoryInfo");
  ovt.byte("NumOther", static_cast<int32_t>(profile.others.size()));
  ovt.byte("NumWeapons", static_cast<int32_t>(profile.weapons.size()));
  ovt.byte("NumAmmo", static_cast<int32_t>(profile.ammo.size()));
  int32_t index = 0;
  for (const Item& item : profile.others) {
    ovt.block("Item:" + std::to_string(index++));
    ovt.byte("MasterID", item.masterId);
  }
  for (const Item& item : profile.weapons) {
    ovt.block("Item:" + std::to_string(index++));
    ovt.byte("MasterID", item.masterId);
    ovt.byte("FacesForward", item.value);
  }
  for (const Item& item : profile.ammo) {
    ovt.block("Item:" + std::to_string(index++));
    ovt.byte("MasterID", item.masterId);
    ovt.whole("Amount", item.value);
  }
  for (size_t location = 0; location < 5; ++location) {
    ovt.block(locationNames[location]);
    ovt.byte("CurInternalStructure", profile.vehicle->structure[location]);
    ovt.byte("MaxArmorPoints", profile.armor[location]);
    ovt.byte("CurArmorPoints", profile.armor[location]);
  }
  return ovt.finish();
}

} // namespace

uint32_t groundVehicleAppearance(const PlannedObjectType& planned) {
  return planned.typeNum == 3 ? vehicleOf(planned.id).sprite : 0;
}

void writeGroundVehicleTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const Vehicle& vehicle = vehicleOf(planned.id);
  ovt.block("Header");
  ovt.string("FileType", "GroundVehicleType");
  ovt.block("General");
  ovt.unsignedWhole("ID", planned.id);
  ovt.byte("Alignment", vehicle.side);
  ovt.string("Name", vehicle.name);
  ovt.byte("Chassis", vehicle.chassis);
  ovt.real("TonnageClass", vehicle.tons);
  const Roles& roles = vehicle.roles;
  if (roles.refitPoints != 0)
    ovt.whole("RefitPoints", roles.refitPoints);
  if (roles.mineSweeper)
    ovt.flag("MineSweeper", true);
  if (roles.minesToLay != 0)
    ovt.whole("MinesToLay", roles.minesToLay);
  if (roles.carrier)
    ovt.flag("ZozazudidCarrier", true);
  if (roles.seats != 0)
    ovt.byte("Seats", roles.seats);
  ovt.real("ExplosionRadius", planned.extentRadius * 2.0f);
  ovt.real("ExplosionDamage", vehicle.tons / 5.0f);
  ovt.block("InternalStructure");
  for (size_t i = 0; i < 5; ++i)
    ovt.byte(locationNames[i], vehicle.structure[i]);
  ovt.block("Dynamics");
  ovt.unsignedWhole("Type", 2);
  ovt.block("VehicleDynamics");
  ovt.whole("maxTurretYawRate", vehicle.turretRate);
  ovt.whole("maxTurretYaw", vehicle.turretYaw);
  ovt.whole("maxVehicleYawRate", vehicle.yawRate);
  ovt.real("maxAccel", 1.0);
  ovt.real("maxVelocity", vehicle.topSpeed);
  if (vehicle.id == scout.id) {
    // The scout turns on the spot as fast as it turns on the move.
    ovt.whole("maxVehiclePivotRate", vehicle.yawRate);
    ovt.block("MovementSystem");
    ovt.real("CrashYieldTime", 1.0);
  }
}

void writeGroundVehicleGameSystemBlocks(OvtText& ovt) {
  ovt.block("GroundVehicle:FireWeapon");
  ovt.wholes("AttackerMoveModifier", {0, 10, 20, 30});
  ovt.block("GroundVehicle:Damage");
  ovt.wholes("CriticalHitTable", {63, 1, 1, 1, 1, 1, 1, 6, 8, 11, 6});
  ovt.block("GroundVehicle:Collision");
  ovt.real("collisionThreshold", 5.0);
  ovt.real("objectThreshold", 8.0);
  ovt.real("tonnageThreshold", 40.0);
  ovt.real("treeDeflection", 15.0);
  ovt.block("GroundVehicle:Movement");
  ovt.whole("CrashAvoidSelf", 1);
  ovt.whole("CrashAvoidPath", 1);
  ovt.whole("CrashBlockSelf", 1);
  ovt.whole("CrashBlockPath", 1);
  ovt.real("CrashYieldTime", 2.0);
  ovt.real("SweeperSlowTime", 3.0);
  ovt.real("WalkSpeed", 4.0);
  ovt.real("HillSpeedFactor", 0.5);
}

void writeGroundVehicleData(const std::string& folder) {
  makeFolder(folder + "/data/profiles");
  for (const Profile& profile : sampleProfiles())
    writeWholeFile(folder + "/data/profiles/" + profile.file, profileText(profile));
}

void writeGroundVehicleFuzzSeeds(const std::string& seeds) {
  const std::string game = seeds + "/game";
  makeFolder(seeds + "/GroundVehicleProfile");
  for (const Profile& profile : sampleProfiles())
    writeWholeFile(seeds + "/GroundVehicleProfile/" + profile.file,
                   readWholeFile(game + "/data/profiles/" + profile.file));
  makeFolder(seeds + "/GroundVehicleGameSystem");
  OvtText rules;
  writeGroundVehicleGameSystemBlocks(rules);
  writeWholeFile(seeds + "/GroundVehicleGameSystem/sample", rules.finish());
  makeFolder(seeds + "/GroundVehicleType");
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (planned.typeNum != 3)
      continue;
    OvtText type;
    type.block("ObjectType");
    type.whole("Type", 3);
    type.whole("Appearance", static_cast<int32_t>(groundVehicleAppearance(planned)));
    type.whole("ExplosionObject", -1);
    type.whole("DestroyedObject", -1);
    type.real("ExtentRadius", planned.extentRadius);
    writeGroundVehicleTypeBlocks(planned, type);
    writeWholeFile(seeds + "/GroundVehicleType/" + vehicleOf(planned.id).name, type.finish());
  }
}
