// The logistics phase's walking machines and vehicles: unit profiles the logistics readers take
// (every key they require, full item lists, some damage) in the profile folder, the same again
// under "pv" names for gifts, their descriptions and names, the sample components'
// descriptions, and the logistics object package (the sample package under the name the
// logistics readers open).

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "LogisticsData.h"
#include "OvtText.h"

namespace {

// Turns two small numbers, a model and a variant (or a model alone for vehicles), into keyed
// profile text held in memory, then writes that text out. The same numbers fix the tonnage, the
// item lists, the damage, the description index and the file name, so these agree without being
// stored together. Walking machines pass through unitItems for their equipment and unitProfile for
// the text; vehicles come from one table through vehicleProfile. The array orders here are part of
// the data: locations, variants and items are referred to by position, so reordering a list
// changes what later code points at. Descriptions and fuzz seeds reuse the same builders.
const char* const bodyLocations[8] = {"Head",    "CenterTorso", "LeftTorso", "RightTorso",
                                      "LeftArm", "RightArm",    "LeftLeg",   "RightLeg"};
// The first eight follow the order of bodyLocations and the three rear plates come last, so an
// index of 8 or more means rear armour.
const char* const armorLocations[11] = {
    "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
    "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};
// Component slots per body location, in bodyLocations order. An item placed past the count would
// get no Component entry, though NumOther, NumWeapons or NumAmmo would still count it.
constexpr int32_t slotCounts[8] = {6, 12, 12, 12, 12, 12, 6, 6};
// Indexed by variant: 0 is A, 1 is W, 2 is J. Code below tests these numbers directly, so the
// order must hold here and in variantNames.
const char variantLetters[3] = {'a', 'w', 'j'};
const char* const variantNames[3] = {"A", "W", "J"};

// The sample object package's walking-machine types and their internal structure.
// Hot spots are the type's sprites' own: its weapon mounts and the two after them.
struct SampleChassis {
  uint32_t typeId;
  // In bodyLocations order, starting with the head.
  int32_t structure[8];
  int32_t weaponMounts;
};
constexpr SampleChassis lightType{100, {3, 10, 7, 7, 5, 5, 7, 7}, 4};
constexpr SampleChassis heavyType{101, {3, 22, 15, 15, 11, 11, 15, 15}, 6};

// Sample master ids (the generated compbas.csv).
enum : int32_t {
  cockpit = 1,
  sensors = 2,
  armServo = 3,
  legServo = 4,
  reactor = 5,
  coolingFin = 6,
  recycler = 8,
  balance = 9,
  thruster = 13,
  pulseBeam = 16,
  particleCannon = 17,
  lightBeam = 20,
  heavyBeam = 21,
  slugThrower = 22,
  shortRack = 24,
  longRack = 25,
  slugRounds = 30,
  shortRockets = 32,
  longRockets = 33,
};

// Location is an index into bodyLocations. Vehicle ammunition reuses this type, but vehicleProfile
// never reads its location.
struct Item {
  int32_t masterId;
  int32_t location;
  int32_t value = 0; // facing for weapons, rounds for ammunition
};

const char* const modelNames[6] = {"Gnat", "Hornet", "Lancer", "Warden", "Bastion", "Colossus"};
// Parallel to modelNames. The 50 ton limit in unitProfile splits the list in half: models 0 to 2
// use the light type, 3 to 5 the heavy one.
constexpr float modelTons[6] = {20.0f, 35.0f, 45.0f, 60.0f, 75.0f, 85.0f};

// Gives each model three indexes in a row, one a variant: model 2, variant 1 gets
// firstUnitDescIndex + 7. The profile and its description both take the index from here, which
// keeps them paired.
int32_t unitDescIndex(int32_t nameIndex, int32_t variant) {
  return firstUnitDescIndex + nameIndex * 3 + variant;
}

// Serves as both the profile's file name and its icon name; model 2, variant 1 gives "lv2w".
std::string unitFile(int32_t nameIndex, int32_t variant) {
  return "lv" + std::to_string(nameIndex) + variantLetters[variant];
}

// The unit's items by group: the base equipment, jump jets for the J variant, weapons growing
// with the tonnage (the W variant trades one for a heavier one) and their ammunition.
void unitItems(int32_t nameIndex, int32_t variant, std::vector<Item>& others,
               std::vector<Item>& weapons, std::vector<Item>& ammo) {
  // Order matters: the reactor is item 3, and unitProfile finds it by that number when it applies
  // damage. Anything inserted before it would move the damage to another item.
  others = {{cockpit, 0},  {sensors, 0},  {recycler, 0}, {reactor, 1}, {balance, 1},
            {armServo, 4}, {armServo, 5}, {legServo, 6}, {legServo, 7}};
  others.push_back({coolingFin, 2});
  others.push_back({coolingFin, 3});
  // Model 0 gets 2 jets and model 5 gets 4, dealt to the left and right legs in turn. With the leg
  // servo that is at most 3 items in a leg's 6 slots.
  if (variant == 2)
    for (int32_t jet = 0; jet < 2 + nameIndex / 2; ++jet)
      others.push_back({thruster, 6 + jet % 2});
  // The light beam stays first in every list, since even the shortest has two weapons and the W
  // variant replaces only the last. The weapon damage in unitProfile therefore lands on it.
  weapons = {{lightBeam, 4, 1}, {slugThrower, 5, 1}};
  if (nameIndex >= 1)
    weapons.push_back({shortRack, 2, 1});
  if (nameIndex >= 2)
    weapons.push_back({pulseBeam, 3, 1});
  if (nameIndex >= 3)
    weapons.push_back({longRack, 2, 1});
  if (nameIndex >= 4)
    weapons.push_back({heavyBeam, 3, 1});
  if (nameIndex >= 5)
    weapons.push_back({particleCannon, 2, 0});
  // Has to follow the tonnage steps, because it overwrites whichever weapon was added last. The
  // number of weapons stays the same.
  if (variant == 1)
    weapons.back() = {heavyBeam, 3, 1};
  ammo = {{slugRounds, 2, 200}};
  if (nameIndex >= 1)
    ammo.push_back({shortRockets, 3, -1});
  if (nameIndex >= 3)
    ammo.push_back({longRockets, 3, 120});
}

// Writes the item blocks first, noting each item's number under its body location, then writes the
// locations with slots that refer back to those numbers. Expects nameIndex 0 to 5 and variant 0 to
// 2, as both index fixed arrays unchecked.
std::vector<uint8_t> unitProfile(int32_t nameIndex, int32_t variant) {
  const float tons = modelTons[nameIndex] + (variant == 1 ? 0.0f : 0.0f);
  const SampleChassis& chassis = tons < 50.0f ? lightType : heavyType;
  std::vector<Item> others, weapons, ammo;
  unitItems(nameIndex, variant, others, weapons, ammo);

  OvtText ovt;
  ovt.block("Header");
  ovt.string("FileType", "VornProfile");
  ovt.block("General");
  ovt.string("Name", std::string(modelNames[nameIndex]) + " " + variantNames[variant]);
  ovt.real("CurTonnage", tons);
  // One unit in four comes back from repair (status 2 reads as 0).
  ovt.small("Status", (nameIndex + variant) % 4 == 3 ? 2 : 0);
  // Variants add at most 2000, less than the 5000 between models, so a heavier model costs more
  // than any variant of a lighter one.
  ovt.whole("ResourcePoints", 20000 + 5000 * nameIndex + 1000 * variant);
  ovt.whole("NameIndex", nameIndex);
  ovt.whole("NameVariant", variant);
  ovt.whole("DescIndex", unitDescIndex(nameIndex, variant));
  ovt.string("icon", unitFile(nameIndex, variant));
  ovt.unsignedWhole("Chassis", chassis.typeId);
  ovt.whole("ChassisBR", 100 + 25 * nameIndex);
  ovt.flag("Assigned", false);
  ovt.flag("Deployed", false);
  // Set for one profile only, the lightest model's A variant.
  ovt.flag("Required", nameIndex == 0 && variant == 0);
  ovt.flag("NotMineYet", false);
  ovt.whole("Pilot", -1);
  // Uses the same 50 ton limit as the choice of chassis above; change both together or the type
  // name and chassis will disagree.
  ovt.string("VornType", tons < 50.0f ? "Skimmer" : "Bastion");
  ovt.block("Engine");
  ovt.real("Tonnage", tons / 5.0f);
  // The cast drops any fraction before multiplying. The model tonnages are whole, so nothing is
  // lost: 85 tons gives 425.
  ovt.unsignedWhole("Rating", static_cast<int64_t>(tons) * 5);
  ovt.byte("MaxRunSpeed", 10 - nameIndex);
  ovt.block("Armor");
  ovt.byte("Type", variant == 1 ? 1 : 0);
  ovt.real("Tonnage", tons / 8.0f);
  // Runs from 6 to 21. Rear plates take half, rounded down, so model 1 has 9 in front and 4
  // behind.
  const int32_t plate = 6 + 3 * nameIndex;
  ovt.block("MaxArmorPoints");
  ovt.whole("SellValue", 50);
  for (int32_t i = 0; i < 11; ++i)
    ovt.byte(armorLocations[i], i >= 8 ? plate / 2 : plate);
  // Some damage: the W variants come back with dented fronts and backs.
  ovt.block("CurArmorPoints");
  // The W variant loses 0, 1 or 2 points by position. The thinnest rear plate has 3 points, so at
  // least 1 is left and no value goes negative.
  for (int32_t i = 0; i < 11; ++i)
    ovt.byte(armorLocations[i], (i >= 8 ? plate / 2 : plate) - (variant == 1 ? i % 3 : 0));
  ovt.block("InventoryInfo");
  ovt.byte("NumOther", static_cast<int32_t>(others.size()));
  ovt.byte("NumWeapons", static_cast<int32_t>(weapons.size()));
  ovt.byte("NumAmmo", static_cast<int32_t>(ammo.size()));

  // Stat ids follow the item numbers: each item is one stat, made in item order.
  std::vector<std::vector<int32_t>> placed(8);
  // One count runs through all three groups, so weapons start where the other items end, and
  // ammunition follows the weapons. Model 5's J variant has 15 others, 7 weapons and 3 ammunition
  // items, numbered 0 to 24.
  int32_t index = 0;
  for (const Item& item : others) {
    ovt.block("Item:" + std::to_string(index));
    ovt.byte("MasterID", item.masterId);
    // The increment comes after the block name is built, so the number stored for the location is
    // the one in the "Item:" name.
    placed[static_cast<size_t>(item.location)].push_back(index++);
  }
  for (const Item& item : weapons) {
    ovt.block("Item:" + std::to_string(index));
    ovt.byte("MasterID", item.masterId);
    ovt.byte("FacesForward", item.value);
    placed[static_cast<size_t>(item.location)].push_back(index++);
  }
  for (const Item& item : ammo) {
    ovt.block("Item:" + std::to_string(index));
    ovt.byte("MasterID", item.masterId);
    ovt.whole("Amount", item.value);
    placed[static_cast<size_t>(item.location)].push_back(index++);
  }
  // Damage: the first weapon of the odd models is hit, the reactor of the heaviest J.
  const int32_t firstWeapon = static_cast<int32_t>(others.size());
  // Each item's number is now known, so the slots can be filled in the order the items were
  // placed.
  for (int32_t location = 0; location < 8; ++location) {
    ovt.block(bodyLocations[location]);
    ovt.byte("CASE", location == 3 && nameIndex >= 4 ? 1 : 0);
    ovt.byte("CurInternalStructure",
             chassis.structure[location] - (variant == 1 && location == 4 ? 2 : 0));
    // The mission's walking machine reads this against its type's hot spots.
    ovt.byte("HotSpotNumber",
             location < 2 ? chassis.weaponMounts + 1 : location % chassis.weaponMounts);
    const auto& here = placed[static_cast<size_t>(location)];
    for (int32_t slot = 0; slot < slotCounts[location]; ++slot) {
      if (slot >= static_cast<int32_t>(here.size())) {
        // Item number 255 marks an empty slot, so real item numbers must stay below it; the
        // largest here is 24.
        ovt.bytes("Component:" + std::to_string(slot), {255, 0});
        continue;
      }
      const int32_t item = here[static_cast<size_t>(slot)];
      int32_t hit = 0;
      if (item == firstWeapon && nameIndex % 2 == 1)
        hit = 1;
      // Model 5's J variant meets both tests, on different items: its light beam, item 15, gets 1
      // and its reactor, item 3, gets 2.
      if (item == 3 && nameIndex == 5 && variant == 2)
        hit = 2;
      ovt.bytes("Component:" + std::to_string(slot), {item, hit});
    }
  }
  return ovt.finish();
}

// Items other than ammunition are bare master ids, because a vehicle profile gives no location for
// its items.
struct VehicleModel {
  const char* name;
  uint32_t typeId; // the sample package's vehicle types
  float tons;
  const char* crew;
  std::vector<int32_t> others;
  std::vector<int32_t> weapons;
  std::vector<Item> ammo;
};

// A vehicle's position is its name index, which sets its file name, icon and description index.
// Position 1 must stay the tank: both the scratched armour and the tank fuzz seed pick it by
// number.
std::vector<VehicleModel> vehicleModels() {
  return {{"Rover", 111, 15.0f, "scout1", {cockpit, sensors, reactor}, {lightBeam}, {}},
          {"Harrow",
           110,
           40.0f,
           "tank1",
           {cockpit, sensors, reactor},
           {slugThrower, shortRack},
           {{slugRounds, 0, 200}, {shortRockets, 0, 60}}},
          {"Mender", 114, 25.0f, "refit1", {cockpit, sensors, reactor, coolingFin}, {}, {}}};
}

std::vector<uint8_t> vehicleProfile(int32_t nameIndex, const VehicleModel& model) {
  OvtText ovt;
  ovt.block("Header");
  ovt.string("FileType", "GroundVehicleProfile");
  ovt.block("General");
  ovt.whole("NameIndex", nameIndex);
  ovt.real("CurTonnage", model.tons);
  ovt.small("Status", 0);
  ovt.unsignedWhole("Chassis", model.typeId);
  ovt.string("Crew", model.crew);
  ovt.whole("ResourcePoints", 8000 + 4000 * nameIndex);
  // Must match the name writeLogisticsUnits builds for the file, which is put together separately
  // there.
  ovt.string("icon", "lh" + std::to_string(nameIndex));
  ovt.flag("Assigned", false);
  ovt.flag("Deployed", false);
  ovt.flag("Required", false);
  ovt.whole("DescIndex", firstVehicleDescIndex + nameIndex);
  ovt.block("Engine");
  ovt.real("Tonnage", model.tons / 5.0f);
  ovt.unsignedWhole("Rating", static_cast<int64_t>(model.tons) * 4);
  ovt.byte("MaxMoveSpeed", 14 - 2 * nameIndex);
  ovt.block("Armor");
  ovt.byte("Type", 0);
  ovt.real("Tonnage", model.tons / 6.0f);
  ovt.block("InventoryInfo");
  ovt.byte("NumOther", static_cast<int32_t>(model.others.size()));
  ovt.byte("NumWeapons", static_cast<int32_t>(model.weapons.size()));
  ovt.byte("NumAmmo", static_cast<int32_t>(model.ammo.size()));
  int32_t index = 0;
  for (int32_t id : model.others) {
    // Numbers run on across the three groups as for walking machines, but no slots refer back to
    // them, so they need not be kept.
    ovt.block("Item:" + std::to_string(index++));
    ovt.byte("MasterID", id);
  }
  for (int32_t id : model.weapons) {
    ovt.block("Item:" + std::to_string(index++));
    ovt.byte("MasterID", id);
    ovt.byte("FacesForward", 1);
  }
  for (const Item& item : model.ammo) {
    ovt.block("Item:" + std::to_string(index++));
    ovt.byte("MasterID", item.masterId);
    ovt.whole("Amount", item.value);
  }
  const char* const locations[5] = {"Front", "Left", "Right", "Rear", "Turret"};
  for (int32_t l = 0; l < 5; ++l) {
    const int32_t armor = static_cast<int32_t>(model.tons / 2.0f) - 2 * l;
    ovt.block(locations[l]);
    ovt.byte("CurInternalStructure", 4 + nameIndex);
    ovt.byte("MaxArmorPoints", armor);
    // The tank comes back scratched.
    ovt.byte("CurArmorPoints", nameIndex == 1 && l == 0 ? armor - 3 : armor);
  }
  return ovt.finish();
}

// Carries its master id because the ids have gaps (18, 19 and 29 are absent), so a position in the
// table can't stand in for one.
struct ComponentText {
  int32_t masterId;
  const char* text;
};

const ComponentText componentTexts[] = {
    {1, "The pilot's couch with its controls and displays."},
    {2, "A sensor mast that finds targets past the line of sight."},
    {3, "An arm servo; without it the arm cannot aim."},
    {4, "A leg servo; a machine without one limps."},
    {5, "The core reactor that powers everything aboard."},
    {6, "A cooling fin that sheds the heat of firing."},
    {7, "A plate of extra hull."},
    {8, "Keeps the pilot breathing in smoke and vacuum."},
    {9, "The balance wheel that keeps the machine upright."},
    {10, "A blast liner that vents an ammunition explosion."},
    {11, "Boosts the beams it is wired to."},
    {12, "A cargo bay for supplies."},
    {13, "A lift thruster for jumping over obstacles."},
    {14, "A seeker probe that finds hidden units."},
    {15, "A noise jammer that confuses guided rockets."},
    {16, "A pulse beam: quick, accurate bursts."},
    {17, "A particle cannon with a long reach and a heavy hit."},
    {20, "A light beam for close work."},
    {21, "A heavy beam that cuts through armour."},
    {22, "A slug thrower: cheap and reliable."},
    {23, "A rapid cannon that empties its shells quickly."},
    {24, "A short rocket rack for close salvos."},
    {25, "A long rocket rack that strikes from afar."},
    {26, "A guided rocket rack."},
    {27, "A point screen that shoots down rockets."},
    {28, "A point screen that shoots down rockets."},
    {30, "Slugs for the slug thrower."},
    {31, "Shells for the rapid cannon."},
    {32, "Rockets for the short rack."},
    {33, "Rockets for the long rack."},
    {34, "Guided rockets."},
};

} // namespace

// The tonnage is cast to a whole number first, since std::to_string on a float would print
// "20.000000". Each entry also carries a plain name, such as "Gnat A", without the % codes.
std::vector<DescriptionEntry> unitDescriptions() {
  std::vector<DescriptionEntry> entries;
  for (int32_t nameIndex = 0; nameIndex < 6; ++nameIndex)
    for (int32_t variant = 0; variant < 3; ++variant)
      entries.push_back({unitDescIndex(nameIndex, variant),
                         "%fc1" + std::string(modelNames[nameIndex]) +
                             "%fc4: a walking machine of " +
                             std::to_string(static_cast<int32_t>(modelTons[nameIndex])) +
                             " tons, variant " + variantNames[variant] + ".",
                         std::string(modelNames[nameIndex]) + " " + variantNames[variant]});
  const auto vehicles = vehicleModels();
  for (size_t i = 0; i < vehicles.size(); ++i)
    entries.push_back({firstVehicleDescIndex + static_cast<int32_t>(i),
                       "%fc1" + std::string(vehicles[i].name) + "%fc4: a support vehicle of " +
                           std::to_string(static_cast<int32_t>(vehicles[i].tons)) + " tons.",
                       vehicles[i].name});
  return entries;
}

std::vector<DescriptionEntry> componentDescriptions() {
  std::vector<DescriptionEntry> entries;
  for (const ComponentText& c : componentTexts)
    entries.push_back({c.masterId, c.text, ""});
  return entries;
}

// Needs sample.pak in the objects folder beforehand, as it is read back and copied. Writes 18
// walking machines and 3 vehicles, each twice with the same bytes, so 42 profiles.
void writeLogisticsUnits(const std::string& folder) {
  const std::string objects = folder + "/data/objects/";
  // The logistics readers find unit types in "object2.pak": the sample package under that name.
  writeWholeFile(objects + "object2.pak", readWholeFile(objects + "sample.pak"));
  const std::string profiles = folder + "/data/missions/profiles/";
  makeFolder(profiles);
  for (int32_t nameIndex = 0; nameIndex < 6; ++nameIndex)
    for (int32_t variant = 0; variant < 3; ++variant) {
      const std::vector<uint8_t> text = unitProfile(nameIndex, variant);
      const std::string name = unitFile(nameIndex, variant);
      writeWholeFile(profiles + name + ".ovt", text);
      writeWholeFile(profiles + "pv" + name + ".ovt", text);
    }
  const auto vehicles = vehicleModels();
  for (size_t i = 0; i < vehicles.size(); ++i) {
    const std::vector<uint8_t> text = vehicleProfile(static_cast<int32_t>(i), vehicles[i]);
    const std::string name = "lh" + std::to_string(i);
    writeWholeFile(profiles + name + ".ovt", text);
    writeWholeFile(profiles + "pv" + name + ".ovt", text);
  }
}

// The two walking machines are the extremes: the lightest model with the fewest items, and the
// heaviest J with jets, the most items and both kinds of damage.
void writeLogisticsUnitFuzzSeeds(const std::string& seeds) {
  makeFolder(seeds + "/LogVornProfile");
  writeWholeFile(seeds + "/LogVornProfile/light", unitProfile(0, 0));
  writeWholeFile(seeds + "/LogVornProfile/jumping", unitProfile(5, 2));
  makeFolder(seeds + "/LogVehicleProfile");
  const auto vehicles = vehicleModels();
  writeWholeFile(seeds + "/LogVehicleProfile/tank", vehicleProfile(1, vehicles[1]));
  makeFolder(seeds + "/DescOvt");
  OvtText desc;
  // The braced list owns both returned vectors and lives until the loop ends, so the references
  // into it stay valid. All entries go into one text, with blocks named by index.
  for (const auto& entries : {unitDescriptions(), componentDescriptions()})
    for (const DescriptionEntry& entry : entries) {
      desc.block("Desc" + std::to_string(entry.index));
      desc.string("DescString", entry.text);
    }
  writeWholeFile(seeds + "/DescOvt/units", desc.finish());
}
