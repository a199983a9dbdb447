// The infantry's sample data: the class blocks of the jump squad (120) and the marine (653),
// the game-system "Zozazudid:" blocks and a unit profile of each in data/profiles. The
// marine's profile is the one every crew leaving a vehicle or building reads ("PEM00001").

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "ObjectTypeBlocks.h"
#include "model/SampleTypes.h"

namespace {

// The type id of the crew that leaves a destroyed vehicle or building.
constexpr int32_t marineTypeId = 653;

// What differs between the two sample squads.
struct Squad {
  int32_t id;
  int32_t side; // "Type": 0 the first side, 1 the second
  const char* name;
  bool canJump;
  int32_t maxHealth;
  double maxVelocity; // metres per second
};

const Squad jumpSquad{120, 0, "Jump Squad", true, 12, 3.5};
const Squad marines{marineTypeId, 1, "Marines", false, 11, 2.5};

const Squad& squadOf(const PlannedObjectType& planned) {
  return planned.id == marineTypeId ? marines : jumpSquad;
}

// One item of a sample profile: component and, for weapons the facing flag, for ammunition the
// rounds (-1 a full load).
struct Item {
  int32_t masterId;
  int32_t value = 0;
};

struct Profile {
  const char* file;
  const char* name;
  float tons;
  int32_t health;
  int32_t moveSpeed;
  double jumpRange;
  std::vector<Item> others;
  std::vector<Item> weapons;
  std::vector<Item> ammo;
};

std::vector<Profile> sampleProfiles() {
  // Jump infantry: a sensor mast, a light beam and a short rocket rack with a full bin.
  Profile squad{"jumpsquad.ovt", "Jump Squad",       4.0f,      12, 4, 60.0,
                {{2}},           {{20, 1}, {24, 1}}, {{32, -1}}};
  // Marines: a slug thrower and a few rounds; they cannot jump.
  Profile crew{"PEM00001.ovt", "Marines", 2.0f, 11, 3, 0.0, {}, {{22, 1}}, {{30, 40}}};
  return {squad, crew};
}

std::vector<uint8_t> profileText(const Profile& profile) {
  OvtText ovt;
  ovt.block("Header");
  ovt.string("FileType", "ZozazudidProfile");
  ovt.block("General");
  ovt.string("Name", profile.name);
  ovt.real("CurTonnage", profile.tons);
  ovt.whole("CurHealth", profile.health);
  ovt.string("icon", "trooper");
  ovt.block("Engine");
  ovt.byte("MaxMoveSpeed", profile.moveSpeed);
  ovt.real("JumpRange", profile.jumpRange);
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
  return ovt.finish();
}

} // namespace

void writeZozazudidTypeBlocks(const PlannedObjectType& planned, OvtText& ovt) {
  const Squad& squad = squadOf(planned);
  ovt.block("Header");
  ovt.string("FileType", "ZozazudidType");
  ovt.block("General");
  ovt.unsignedWhole("ID", planned.id);
  // The jump squad leaves "CanJump" out: a type jumps unless it says otherwise.
  if (!squad.canJump)
    ovt.flag("CanJump", false);
  ovt.byte("Type", squad.side);
  ovt.string("Name", squad.name);
  ovt.byte("MaxHealth", squad.maxHealth);
  ovt.block("Dynamics");
  ovt.unsignedWhole("Type", 3);
  ovt.block("ZozazudidDynamics");
  ovt.whole("maxZozazudidYawRate", 180);
  ovt.real("maxAccel", 2.0);
  ovt.real("maxVelocity", squad.maxVelocity);
}

void writeZozazudidGameSystemBlocks(OvtText& ovt) {
  ovt.block("Zozazudid:Collision");
  ovt.real("DamageOnImpact", 2.0);
  ovt.block("Zozazudid:Combat");
  ovt.real("NoJumpRange", 75.0);
}

void writeZozazudidData(const std::string& folder) {
  makeFolder(folder + "/data/profiles");
  for (const Profile& profile : sampleProfiles())
    writeWholeFile(folder + "/data/profiles/" + profile.file, profileText(profile));
}

void writeZozazudidFuzzSeeds(const std::string& seeds) {
  makeFolder(seeds + "/ZozazudidProfile");
  for (const Profile& profile : sampleProfiles())
    writeWholeFile(seeds + "/ZozazudidProfile/" + profile.file, profileText(profile));
  makeFolder(seeds + "/ZozazudidGameSystem");
  OvtText rules;
  writeZozazudidGameSystemBlocks(rules);
  writeWholeFile(seeds + "/ZozazudidGameSystem/sample", rules.finish());
  // The type reader's input is the type packet's text with its common block.
  makeFolder(seeds + "/ZozazudidType");
  for (const PlannedObjectType& planned : sampleObjectPlan) {
    if (planned.typeNum != 14)
      continue;
    OvtText type;
    type.block("ObjectType");
    type.whole("Type", 14);
    // As the package has it: every squad is drawn with the trooper sprite.
    type.whole("Appearance", static_cast<int32_t>(trooperType));
    type.whole("ExplosionObject", -1);
    type.whole("DestroyedObject", -1);
    type.real("ExtentRadius", planned.extentRadius);
    writeZozazudidTypeBlocks(planned, type);
    writeWholeFile(seeds + "/ZozazudidType/" + std::to_string(planned.id), type.finish());
  }
}
