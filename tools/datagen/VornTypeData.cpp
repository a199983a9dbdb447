// The walking machines' sample data: the class blocks of the light and heavy types (100, 101),
// the game-system "Vorn:" blocks, each chassis's hot-spot files in data/sprites and three unit
// profiles in data/profiles.

#include <cstring>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "ObjectTypeBlocks.h"
#include "core/PacketFile.h"

namespace {

const char* const locationNames[11] = {
    "Head",    "CenterTorso", "LeftTorso",       "RightTorso",    "LeftArm",       "RightArm",
    "LeftLeg", "RightLeg",    "RearCenterTorso", "RearLeftTorso", "RearRightTorso"};

// What differs between the two sample chassis.
struct Chassis {
  int32_t id;
  int32_t side; // "Type": 0 the first side, 1 the second
  const char* name;
  const char* hotSpotFile;
  float tons;
  std::vector<int32_t> structure; // per body location
  std::vector<int32_t> weaponMounts;
  int32_t yawRate;
  bool ownCrashYield;
};

const Chassis lightChassis{
    100, 0, "Skimmer", "lwalker", 30.0f, {3, 10, 7, 7, 5, 5, 7, 7}, {2, 3, 1, 1}, 900, false};
const Chassis heavyChassis{
    101, 1,   "Bastion", "hwalker", 70.0f, {3, 22, 15, 15, 11, 11, 15, 15}, {2, 3, 1, 1, 2, 3},
    720, true};

// Gestures with hot spots (the actor's hot-spot packets), frames per hot spot, other hot spots
// (cockpit and sparks follow the weapons').
constexpr int32_t hotSpotPackets = 28;
constexpr int32_t framesPerHotSpot = 8;
constexpr int32_t otherHotSpots = 3;
constexpr int32_t jumpFrames = 16;

void putLong(std::vector<uint8_t>& bytes, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int32_t i = 0; i < 4; ++i)
    bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void putFloat(std::vector<uint8_t>& bytes, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  putLong(bytes, static_cast<int32_t>(bits));
}

// The offset of a hot spot: weapons sit left and right of the body at shoulder height, the
// others on the centre line; a small sway by frame.
void putHotSpot(std::vector<uint8_t>& bytes, int32_t hotSpot, int32_t weapons, int32_t frame) {
  const float sway = 0.05f * static_cast<float>(frame % 4);
  if (hotSpot < weapons) {
    const float across = (hotSpot % 2 == 0 ? -0.6f : 0.6f) * (1.0f + 0.2f * (hotSpot / 2));
    putFloat(bytes, across + sway);
    putFloat(bytes, 0.3f);
    putFloat(bytes, 1.4f);
  } else {
    putFloat(bytes, sway);
    putFloat(bytes, 0.1f * static_cast<float>(hotSpot - weapons));
    putFloat(bytes, 1.8f);
  }
}

void writePackets(const std::string& path, const std::vector<std::vector<uint8_t>>& packets) {
  PacketFile file;
  int32_t result = file.create(path.c_str());
  if (result == 0)
    result = file.reserve(static_cast<int32_t>(packets.size()));
  if (result != 0)
    generatorFailed("cannot create " + path, result);
  for (size_t i = 0; i < packets.size(); ++i) {
    if (packets[i].empty())
      continue;
    if (file.writePacket(static_cast<int32_t>(i), packets[i].data(),
                         static_cast<int32_t>(packets[i].size()), packetRaw) <= 0)
      generatorFailed("cannot write " + path, static_cast<int32_t>(i));
  }
  file.close();
}

// The four hot-spot files of a chassis (layout: src/units/BattleVornType.h).
void writeHotSpotFiles(const std::string& folder, const Chassis& chassis) {
  const std::string base = folder + "/data/sprites/" + chassis.hotSpotFile;
  const auto weapons = static_cast<int32_t>(chassis.weaponMounts.size());
  const int32_t hotSpots = weapons + otherHotSpots;

  std::vector<std::vector<uint8_t>> packets(hotSpotPackets + 1);
  std::vector<uint8_t>& table = packets[hotSpotPackets];
  for (int32_t gesture = 0; gesture < hotSpotPackets; ++gesture) {
    for (int32_t hotSpot = 0; hotSpot < hotSpots; ++hotSpot)
      for (int32_t frame = 0; frame < framesPerHotSpot; ++frame)
        putHotSpot(packets[static_cast<size_t>(gesture)], hotSpot, weapons, frame);
    // The gesture record: frames, frames per hot spot, two footfalls.
    putLong(table, framesPerHotSpot);
    putLong(table, framesPerHotSpot);
    for (int32_t foot = 0; foot < 2; ++foot) {
      putLong(table, foot * framesPerHotSpot / 2);
      putFloat(table, foot == 0 ? -0.4f : 0.4f);
      putFloat(table, 0.0f);
    }
  }
  writePackets(base + ".hsp", packets);
  // No outlines yet: every gesture's outline packet is empty.
  writePackets(base + ".out", std::vector<std::vector<uint8_t>>(hotSpotPackets));

  OvtText info;
  info.block("Info");
  info.unsignedWhole("numHotSpotPackets", hotSpotPackets);
  info.unsignedWhole("numWeapons", weapons);
  info.unsignedWhole("numOthers", otherHotSpots);
  for (int32_t gesture = 0; gesture < hotSpotPackets; ++gesture) {
    info.block("Gesture" + std::to_string(gesture));
    info.unsignedWhole("numFramesPerHotSpot", framesPerHotSpot);
  }
  writeWholeFile(base + ".inf", info.finish());

  // Jump jets: two per frame of the jump, low at the back of each leg.
  std::vector<uint8_t> jump;
  for (int32_t jet = 0; jet < 2; ++jet)
    for (int32_t frame = 0; frame < jumpFrames; ++frame) {
      putFloat(jump, jet == 0 ? -0.3f : 0.3f);
      putFloat(jump, -0.4f);
      putFloat(jump, 0.5f + 0.02f * static_cast<float>(frame));
    }
  writeWholeFile(base + ".jmp", jump);
}

// One item of a sample profile: component, body location, and for weapons the facing flag, for
// ammunition the rounds (-1 a full load).
struct Item {
  int32_t masterId;
  int32_t location;
  int32_t value = 0;
};

struct Profile {
  const char* file;
  const char* name;
  const Chassis* chassis;
  float tons;
  int32_t runSpeed;
  std::vector<Item> others;
  std::vector<Item> weapons;
  std::vector<Item> ammo;
  std::vector<int32_t> caseLocations;
  std::vector<int32_t> armor; // per armor location
};

// The base equipment every sample machine carries: cockpit, sensors, life support in the
// head, engine and gyroscope in the centre torso, an actuator in each limb.
std::vector<Item> baseOthers() {
  return {{1, 0}, {2, 0}, {8, 0}, {5, 1}, {9, 1}, {3, 4}, {3, 5}, {4, 6}, {4, 7}};
}

std::vector<Profile> sampleProfiles() {
  std::vector<Profile> profiles;
  // Light and jump-capable: two jump jets in the legs; a beam, a pulse beam, a short-range rack
  // and a particle cannon, so that its fire shows every kind of effect.
  Profile scout{"skimmer.ovt",
                "Skimmer Scout",
                &lightChassis,
                30.0f,
                9,
                baseOthers(),
                {},
                {},
                {},
                {9, 16, 12, 12, 8, 8, 12, 12, 5, 4, 4}};
  scout.others.push_back({13, 6});
  scout.others.push_back({13, 7});
  scout.weapons = {{20, 4, 1}, {16, 5, 1}, {24, 2, 1}, {17, 3, 1}};
  scout.ammo = {{32, 2, -1}};
  profiles.push_back(scout);
  // Heavy, with its ammunition in a CASE-protected right torso.
  Profile bastion{"bastion.ovt",
                  "Bastion Assault",
                  &heavyChassis,
                  70.0f,
                  5,
                  baseOthers(),
                  {},
                  {},
                  {3},
                  {9, 30, 22, 22, 18, 18, 24, 24, 10, 8, 8}};
  bastion.others.push_back({10, 3});
  bastion.others.push_back({6, 2});
  bastion.weapons = {{21, 5, 1}, {25, 3, 1}, {22, 4, 1}, {20, 2, 1}};
  bastion.ammo = {{33, 3, -1}, {30, 3, 60}};
  profiles.push_back(bastion);
  // Heavy, with an anti-missile system and guided racks.
  Profile warden{"warden.ovt",
                 "Warden Guard",
                 &heavyChassis,
                 60.0f,
                 5,
                 baseOthers(),
                 {},
                 {},
                 {},
                 {9, 26, 20, 20, 16, 16, 20, 20, 8, 6, 6}};
  warden.weapons = {{26, 3, 1}, {21, 4, 1}, {20, 5, 1}, {27, 2, 1}};
  warden.ammo = {{34, 3, -1}, {35, 2, 120}};
  profiles.push_back(warden);
  return profiles;
}

std::vector<uint8_t> profileText(const Profile& profile) {
  OvtText ovt;
  ovt.block("Header");
  ovt.string("FileType", "VornProfile");
  ovt.block("General");
  ovt.string("Name", profile.name);
  ovt.whole("ChassisBR", 100);
  ovt.real("CurTonnage", profile.tons);
  ovt.whole("NameIndex", 0);
  ovt.whole("NameVariant", 0);
  ovt.string("icon", profile.chassis->hotSpotFile);
  ovt.block("Engine");
  ovt.real("Tonnage", profile.tons / 5.0f);
  ovt.unsignedWhole("Rating", static_cast<int64_t>(profile.tons) * 5);
  ovt.byte("MaxRunSpeed", profile.runSpeed);
  ovt.block("Armor");
  ovt.byte("Type", 0);
  ovt.real("Tonnage", profile.tons / 8.0f);
  for (const char* block : {"MaxArmorPoints", "CurArmorPoints"}) {
    ovt.block(block);
    for (size_t i = 0; i < 11; ++i)
      ovt.byte(locationNames[i], profile.armor[i]);
  }
  ovt.block("InventoryInfo");
  ovt.byte("NumOther", static_cast<int32_t>(profile.others.size()));
  ovt.byte("NumWeapons", static_cast<int32_t>(profile.weapons.size()));
  ovt.byte("NumAmmo", static_cast<int32_t>(profile.ammo.size()));

  // Inventory in order others, weapons, ammunition; each remembers its index for its space.
  std::vector<std::pair<int32_t, int32_t>> placed; // (location, inventory index)
  int32_t index = 0;
  for (const Item& item : profile.others) {
    ovt.block("Item:" + std::to_string(index));
    ovt.byte("MasterID", item.masterId);
    placed.emplace_back(item.location, index++);
  }
  for (const Item& item : profile.weapons) {
    ovt.block("Item:" + std::to_string(index));
    ovt.byte("MasterID", item.masterId);
    ovt.byte("FacesForward", item.value);
    placed.emplace_back(item.location, index++);
  }
  for (const Item& item : profile.ammo) {
    ovt.block("Item:" + std::to_string(index));
    ovt.byte("MasterID", item.masterId);
    ovt.whole("Amount", item.value);
    placed.emplace_back(item.location, index++);
  }

  const auto weapons = static_cast<int32_t>(profile.chassis->weaponMounts.size());
  for (int32_t location = 0; location < 8; ++location) {
    ovt.block(locationNames[location]);
    bool hasCase = false;
    for (int32_t protectedLocation : profile.caseLocations)
      hasCase = hasCase || protectedLocation == location;
    ovt.byte("CASE", hasCase ? 1 : 0);
    ovt.byte("CurInternalStructure", profile.chassis->structure[static_cast<size_t>(location)]);
    ovt.byte("HotSpotNumber", location < 2 ? weapons + 1 : location % weapons);
    int32_t space = 0;
    for (const auto& [where, item] : placed)
      if (where == location)
        ovt.bytes("Component:" + std::to_string(space++), {item, 0});
  }
  return ovt.finish();
}

} // namespace

void writeVornTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const Chassis& chassis = planned.id == heavyChassis.id ? heavyChassis : lightChassis;
  ovt.block("Header");
  ovt.string("FileType", "VornType");
  ovt.block("General");
  ovt.unsignedWhole("ID", planned.id);
  ovt.byte("Type", chassis.side);
  ovt.string("Name", chassis.name);
  ovt.byte("Chassis", planned.id - 100);
  ovt.real("TonnageClass", chassis.tons);
  ovt.real("ExplosionRadius", planned.extentRadius * 2.0f);
  ovt.real("ExplosionDamage", chassis.tons / 5.0f);
  ovt.byte("LightStructure", 0);
  ovt.real("InternalStructureTonnage", chassis.tons / 10.0f);
  ovt.block("InternalStructure");
  for (size_t i = 0; i < 8; ++i)
    ovt.byte(locationNames[i], chassis.structure[i]);
  ovt.block("Debris");
  ovt.unsignedWhole("RightArmPiece", planned.wreck);
  ovt.unsignedWhole("LeftArmPiece", planned.wreck);
  // Nothing reads it yet; it names the falling hulk, a debris piece, rather than a fire.
  ovt.unsignedWhole("DestroyedPiece", 41);
  ovt.block("Dynamics");
  ovt.unsignedWhole("Type", 1);
  ovt.block("VornDynamics");
  ovt.whole("maxTorsoYawRate", 90);
  ovt.whole("maxTorsoYaw", 60);
  ovt.whole("maxArmYaw", 20);
  ovt.whole("maxVornYawRate", chassis.yawRate);
  ovt.whole("maxLeftArmYawRate", 45);
  ovt.whole("maxRightArmYawRate", 45);
  ovt.real("maxAccel", 4.0);
  ovt.real("maxVelocity", chassis.tons < 50.0f ? 16.0 : 10.0);
  if (chassis.ownCrashYield) {
    ovt.block("MovementSystem");
    ovt.real("CrashYieldTime", 3.5);
  }
  ovt.block("HotSpots");
  ovt.string("HotSpotFileName", chassis.hotSpotFile);
  ovt.whole("FootprintType", planned.id == heavyChassis.id ? 1 : 0);
  for (size_t i = 0; i < chassis.weaponMounts.size(); ++i)
    ovt.unsignedWhole("weapon" + std::to_string(i), chassis.weaponMounts[i]);
}

void writeVornGameSystemBlocks(OvtText& ovt) {
  ovt.block("Vorn:Class");
  ovt.real("MaxLightVorn", 35.0);
  ovt.real("MaxHeavyVorn", 75.0);
  ovt.block("Vorn:Movement");
  // A jump costs the search about as much as a short walk, so the jump-capable machines of the
  // sample battles jump over the wall and round the fight rather than never.
  ovt.whole("JumpCost", 200);
  ovt.whole("CrashAvoidSelf", 1);
  ovt.whole("CrashAvoidPath", 1);
  ovt.whole("CrashBlockSelf", 1);
  ovt.whole("CrashBlockPath", 1);
  ovt.real("CrashYieldTime", 2.0);
  ovt.wholes("PilotCheckConditions", {25, 25});
  ovt.wholes("PilotCheckTerrainEffect", std::vector<int32_t>(64, 0));
  ovt.block("Vorn:FireWeapon");
  ovt.wholes("AttackerMoveModifier", {0, 0, 10, 20, 10, 5, 30, 0, 0});
  // Rows by hit section (high, middle, low) and aspect (front, rear, left, right).
  const std::vector<std::vector<int32_t>> hitRows = {
      {30, 20, 25, 25, 0, 0, 0, 0, 0, 0, 0},  {30, 0, 0, 0, 0, 0, 0, 0, 20, 25, 25},
      {20, 15, 25, 0, 0, 0, 0, 0, 15, 25, 0}, {20, 15, 0, 25, 0, 0, 0, 0, 15, 0, 25},
      {0, 20, 20, 20, 20, 20, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 20, 20, 0, 0, 20, 20, 20},
      {0, 0, 25, 0, 50, 0, 0, 0, 0, 25, 0},   {0, 0, 0, 25, 0, 50, 0, 0, 0, 0, 25},
      {0, 10, 0, 0, 0, 0, 45, 45, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 45, 45, 10, 0, 0},
      {0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0}};
  std::vector<int32_t> hitLocations;
  for (const std::vector<int32_t>& row : hitRows)
    hitLocations.insert(hitLocations.end(), row.begin(), row.end());
  ovt.smalls("HitLocationTable", hitLocations);
  ovt.wholes("TargetMoveModifierTable", {6, 0, 12, 1, 18, 2, 27, 3, 999, 4});
  ovt.block("Vorn:Damage");
  ovt.smalls("CriticalHitTable", {58, 83, 97, 100});
  ovt.smalls("VornTransferHitTable", {1, -1, 1, 1, 2, 3, 2, 3});
  ovt.whole("VornSalvageChance", 100);
  ovt.block("Vorn:Collision");
  ovt.real("collisionThreshold", 5.0);
  ovt.real("objectThreshold", 8.0);
  ovt.real("tonnageThreshold", 20.0);
  ovt.real("treeDeflection", 0.5);
  ovt.real("pivotAngle", 10.0);
  ovt.real("pivotThrottle", 50.0);
}

void writeVornData(const std::string& folder) {
  makeFolder(folder + "/data/sprites");
  makeFolder(folder + "/data/profiles");
  writeHotSpotFiles(folder, lightChassis);
  writeHotSpotFiles(folder, heavyChassis);
  for (const Profile& profile : sampleProfiles())
    writeWholeFile(folder + "/data/profiles/" + profile.file, profileText(profile));
}

namespace {

void appendSection(std::vector<uint8_t>& input, const std::vector<uint8_t>& section) {
  putLong(input, static_cast<int32_t>(section.size()));
  input.insert(input.end(), section.begin(), section.end());
}

} // namespace

void writeVornFuzzSeeds(const std::string& seeds) {
  const std::string game = seeds + "/game";
  makeFolder(seeds + "/VornProfile");
  for (const Profile& profile : sampleProfiles())
    writeWholeFile(seeds + "/VornProfile/" + profile.file,
                   readWholeFile(game + "/data/profiles/" + profile.file));
  makeFolder(seeds + "/VornGameSystem");
  OvtText rules;
  writeVornGameSystemBlocks(rules);
  writeWholeFile(seeds + "/VornGameSystem/sample", rules.finish());
  // The type fuzz input: the type packet's text, then the .hsp, .out, .inf and .jmp files, each
  // after its length (four bytes, little endian).
  makeFolder(seeds + "/VornType");
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (planned.typeNum != 2)
      continue;
    const Chassis& chassis = planned.id == heavyChassis.id ? heavyChassis : lightChassis;
    OvtText type;
    type.block("ObjectType");
    type.whole("Type", 2);
    type.whole("Appearance", 0);
    type.whole("ExplosionObject", -1);
    type.whole("DestroyedObject", -1);
    type.real("ExtentRadius", planned.extentRadius);
    writeVornTypeBlocks(planned, type);
    std::vector<uint8_t> input;
    appendSection(input, type.finish());
    const std::string base = game + "/data/sprites/" + chassis.hotSpotFile;
    for (const char* extension : {".hsp", ".out", ".inf", ".jmp"})
      appendSection(input, readWholeFile(base + extension));
    writeWholeFile(seeds + "/VornType/" + chassis.hotSpotFile, input);
  }
}
