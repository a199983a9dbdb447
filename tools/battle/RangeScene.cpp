#include "RangeScene.h"
#include "SceneSprites.h"

#include <cstdarg>

#include "../datagen/model/SampleTypes.h"
#include "core/ByteFlag.h"
#include "core/VarEzaFile.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderFolders.h"
#include "render/SpriteManager.h"
#include "render/Terrain.h"
#include "render/UnitAppearances.h"
#include "render/VornActor.h"
#include "units/BattleVorn.h"
#include "world/ObjectQueue.h"
#include "world/ObjectWatchers.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// The sample machines: a light shooter and a heavy target, their profiles and where they
// stand (the target 120 m east of the shooter, both on open ground near the map centre).
inline constexpr int32_t shooterTypeId = 100;
inline constexpr int32_t targetTypeId = 101;
inline constexpr const char* shooterProfile = "data/profiles/skimmer.ovt";
inline constexpr const char* targetProfile = "data/profiles/bastion.ovt";
inline constexpr float rangeMeters = 120.0f;
inline constexpr int32_t standingGesture = 2;

struct Scene {
  RangeOutcome outcome;
  std::FILE* out = nullptr;

  void line(const char* format, ...) {
    char text[200];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    outcome.log.emplace_back(text);
    if (out != nullptr)
      std::fprintf(out, "%s\n", text);
  }

  bool fail(const char* what, int32_t code) {
    outcome.failure = what;
    outcome.code = code;
    return false;
  }
};

// The side of an alignment among the scenario's teams, or null.
Team* teamOf(int32_t alignment) {
  for (Team* team : TeamTable)
    if (team != nullptr && team->alignment == alignment)
      return team;
  return nullptr;
}

// Both sides see the whole range (the sides' sight maps are the scene's while it runs).
class OpenSight {
public:
  OpenSight() {
    for (int32_t side = 0; side < 2; ++side) {
      ByteFlag*& bits = side == 0 ? Terrain::terrainVisibleBits : Terrain::KeshVisibleBits;
      saved[side] = bits;
      if (bits == nullptr && open[side].init(sightCells, sightCells, 1) == 0)
        bits = &open[side];
    }
  }
  ~OpenSight() {
    Terrain::terrainVisibleBits = saved[0];
    Terrain::KeshVisibleBits = saved[1];
  }
  OpenSight(const OpenSight&) = delete;
  OpenSight& operator=(const OpenSight&) = delete;

private:
  static constexpr int32_t sightCells = 1024;
  ByteFlag open[2];
  ByteFlag* saved[2] = {nullptr, nullptr};
};

// Whatever the scene made (machines, effects, explosions) leaves the lists before the sprites
// close, since their appearances read the sprite package.
// The machines stay out of the lists: walking machines have no frame update of their own yet,
// so the scene holds them and deletes them at its end.
struct ClearListsAtEnd {
  ClearListsAtEnd() = default;
  ClearListsAtEnd(const ClearListsAtEnd&) = delete;
  ClearListsAtEnd& operator=(const ClearListsAtEnd&) = delete;
  ~ClearListsAtEnd() {
    for (BaseObject*& machine : machines) {
      delete machine;
      machine = nullptr;
    }
    if (objectList != nullptr)
      for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
        list->destroy();
  }
  BaseObject* machines[2] = {nullptr, nullptr};
};

BattleVorn* makeMachine(Scene& scene, const std::string& folder, int32_t typeId,
                        const char* profile, int32_t partId, int32_t alignment,
                        const vector_3d& where) {
  auto* unit = dynamic_cast<BattleVorn*>(createObject(typeId));
  if (unit == nullptr) {
    scene.fail("a range machine could not be made", typeId);
    return nullptr;
  }
  VarEzaFile file;
  int32_t result = file.open((folder + "/" + profile).c_str());
  if (result == 0)
    result = unit->init(&file);
  file.close();
  if (result != 0) {
    delete unit;
    scene.fail("a range machine's profile did not load", result);
    return nullptr;
  }
  unit->setPartId(partId);
  unit->setTeam(teamOf(alignment));
  unit->setAlignment(alignment);
  // The machines start powered up and standing, as a mission's units do.
  if (VornActor* actor = unit->actor())
    actor->setGesture(standingGesture);
  vector_3d point = where;
  unit->setPosition(point);
  return unit;
}

// The target's damage so far: what its damage model counted as taken, vented, discarded and
// removed without damage, and its armour and structure now.
struct DamageTotals {
  float taken = 0.0f;
  float armor = 0.0f;
  float structure = 0.0f;
  float vented = 0.0f;
  float discarded = 0.0f;
  float removed = 0.0f;
};

DamageTotals totalsOf(BattleVorn* unit) {
  DamageTotals totals;
  for (int32_t n = 0; n < unit->numArmorLocations; ++n)
    totals.armor += unit->armorLocations[n].armor;
  for (int32_t n = 0; n < unit->numBodyLocations; ++n)
    totals.structure += unit->bodyLocations[n].curInternalStructure;
  totals.taken = unit->damageAccount.taken;
  totals.vented = unit->damageAccount.vented;
  totals.discarded = unit->damageAccount.discarded;
  totals.removed = unit->damageAccount.removed;
  return totals;
}

} // namespace

RangeOutcome runRangeScene(const std::string& folder, long frames, float frameLength,
                           std::FILE* out) {
  Scene scene;
  scene.out = out;
  OpenSight sight;
  SceneSprites sprites;
  if (const int32_t result = sprites.open(folder); result != 0) {
    scene.fail("the sprites of the range machines did not open", result);
    return scene.outcome;
  }
  ClearListsAtEnd clearLists;
  const vector_3d origin(0.0f, 0.0f, 0.0f);
  BattleVorn* shooter =
      makeMachine(scene, folder, shooterTypeId, shooterProfile, firstMoverPartId, 1, origin);
  if (shooter == nullptr)
    return scene.outcome;
  clearLists.machines[0] = shooter;
  const vector_3d away(rangeMeters * worldUnitsPerMeter, 0.0f, 0.0f);
  BattleVorn* target =
      makeMachine(scene, folder, targetTypeId, targetProfile, firstMoverPartId + 1, -1, away);
  if (target == nullptr)
    return scene.outcome;
  clearLists.machines[1] = target;

  // A destroyed machine may leave the lists during a frame: both are watched.
  BaseObjectWatcher shooterWatch, targetWatch;
  shooterWatch.setWatcher(shooter);
  targetWatch.setWatcher(target);
  DamageTotals before = totalsOf(target);
  for (long frame = 0; frame < frames; ++frame) {
    if (shooterWatch.get() == nullptr || targetWatch.get() == nullptr)
      break;
    for (int32_t weapon = shooter->firstWeaponIndex();
         weapon < shooter->firstWeaponIndex() + shooter->numWeapons; ++weapon) {
      if (shooter->isWeaponReady(weapon) == 0)
        continue;
      if (shooter->fireWeapon(target, 0.0f, weapon, 0, -1, nullptr) == 0) {
        ++scene.outcome.shots;
        scene.line("frame %ld: weapon %d fired", frame, weapon);
      }
    }
    objectList->update();
    ++turn;
    scenarioTime += frameLength;
    if (targetWatch.get() == nullptr) {
      scene.outcome.destroyed = true;
      scene.line("frame %ld: target removed after %d shots", frame, scene.outcome.shots);
      break;
    }
    const DamageTotals now = totalsOf(target);
    if (now.taken != before.taken) {
      RangeHit hit;
      hit.frame = static_cast<int32_t>(frame);
      hit.damage = now.taken - before.taken;
      // What a CASE vents goes into the rear armour, and a location blown off or taken with its
      // torso loses its structure without damage: neither counts again below.
      hit.vented = now.vented - before.vented;
      hit.armourLost = before.armor - now.armor - hit.vented;
      hit.structureLost = before.structure - now.structure - (now.removed - before.removed);
      hit.discarded = now.discarded - before.discarded;
      scene.outcome.damage.push_back(hit);
      ++scene.outcome.hits;
      scene.line("frame %ld: damage %.2f = armour %.2f + structure %.2f + vented %.2f + "
                 "discarded %.2f",
                 frame, static_cast<double>(hit.damage), static_cast<double>(hit.armourLost),
                 static_cast<double>(hit.structureLost), static_cast<double>(hit.vented),
                 static_cast<double>(hit.discarded));
      before = now;
    }
    scene.outcome.frames = static_cast<int32_t>(frame + 1);
    // Destroyed, or disabled for good (a centre torso lost after earlier damage): either way
    // the target is out of the fight and the scene is over.
    if (target->isDisabled() != 0) {
      scene.outcome.destroyed = true;
      scene.line("frame %ld: target %s after %d shots", frame,
                 target->isDestroyed() != 0 ? "destroyed" : "disabled", scene.outcome.shots);
      break;
    }
  }
  if (!scene.outcome.destroyed)
    scene.line("target survived %d frames", scene.outcome.frames);
  return scene.outcome;
}
