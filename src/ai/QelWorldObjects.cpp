// The battlefield's objects for the game routines: the world's object lists, commanders'
// lances, sides' rosters, and what the routines read and change of an object.

#include <cstring>

#include "ai/QelWorldFacets.h"
#include "ai/VornRider.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/Heaps.h"
#include "render/AnimatedSprite.h"
#include "render/BuildingAppearance.h"
#include "render/Terrain.h"
#include "units/GroundVehicle.h"
#include "world/Artillery.h"
#include "world/Building.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/SensorSystem.h"
#include "world/SidesUnits.h"
#include "world/Team.h"
#include "world/TreeBuilding.h"
#include "world/Turret.h"
#include "world/WorldState.h"

namespace {

// The longest name a script gives a structure.
constexpr int32_t structureNameLimit = 254;

// Carries each question over to the world's own classes, turning their integer flags into bool.
// Most methods use the object, group or pilot they get without a null test, so the caller must
// have resolved it first. Questions that make sense just for units go through sides::asMover and
// have a fixed answer for the rest.
class WorldQelObjects final : public QelObjects {
public:
  GameObject* findObjectFromPart(int32_t id) override {
    if (objectList == nullptr)
      return nullptr;
    BaseObject* object = objectList->findObjectFromPart(id);
    // Class 0 is the bare root, which no script can act on.
    if (object == nullptr || object->objectClass == BaseObjectClass)
      return nullptr;
    return static_cast<GameObject*>(object);
  }

  // The commander is limited to 0 to 2 before the table is read; an empty slot gives null.
  MoverGroup* commanderGroup(int32_t commander, int32_t index) override {
    Commander* owner = commander >= 0 && commander < 3 ? CommanderTable[commander] : nullptr;
    return owner != nullptr ? owner->getGroup(index) : nullptr;
  }

  // Appends without clearing the list, so a caller can gather several groups. Units marked as
  // leaving are passed over, and the loop also stops at maxGroupMovers so that it cannot run past
  // the local array.
  void groupUnits(MoverGroup* group, std::vector<GameObject*>& out) override {
    if (group == nullptr)
      return;
    Mover* movers[maxGroupMovers] = {};
    const int32_t count = group->getMovers(movers);
    for (int32_t i = 0; i < count && i < maxGroupMovers; ++i)
      if (movers[i] != nullptr && !movers[i]->leaving)
        out.push_back(movers[i]);
  }

  // False means the side has no team, while a team with an empty roster gives true and adds
  // nothing. The roster test also keeps a negative count from being cast to a huge size.
  bool teamUnits(int32_t side, std::vector<GameObject*>& out) override {
    Team* team = teamOfIndex(side);
    if (team == nullptr)
      return false;
    if (team->rosterCount <= 0)
      return true;
    // The list is as long as the roster: a side may field more units than a lance table holds.
    std::vector<GameObject*> roster(static_cast<size_t>(team->rosterCount), nullptr);
    const int32_t count = team->getRoster(roster.data());
    // Roster entries may be null, so that is tested before the leaving flag is read.
    for (int32_t i = 0; i < count; ++i)
      if (GameObject* unit = roster[static_cast<size_t>(i)]; unit != nullptr && !unit->leaving)
        out.push_back(unit);
    return true;
  }

  // Passing the last answer back as previous steps through the group, and null starts from the
  // beginning. Root objects are skipped, but the search goes on from them, so one in the middle
  // does not end the walk.
  GameObject* findObjectInGroup(GameObject* previous, int32_t id) override {
    if (objectList == nullptr)
      return nullptr;
    for (BaseObject* at = objectList->findObjectInGroup(previous, id); at != nullptr;
         at = objectList->findObjectInGroup(at, id))
      if (at->objectClass != BaseObjectClass)
        return static_cast<GameObject*>(at);
    return nullptr;
  }

  int32_t partId(GameObject* object) override { return object->partId; }
  int32_t objectClass(GameObject* object) override { return object->objectClass; }
  int32_t status(GameObject* object) override { return object->status; }
  vector_3d position(GameObject* object) override { return object->getPosition(); }
  bool hasType(GameObject* object) override { return object->type != nullptr; }
  // An object without a type answers -1, which keeps it apart from a type numbered 0.
  int32_t typeId(GameObject* object) override {
    return object->type != nullptr ? object->type->typeId : -1;
  }
  int32_t alignment(GameObject* object) override { return object->getAlignment(); }
  bool isAwake(GameObject* object) override { return object->getAwake() != 0; }
  bool existsAndAwake(GameObject* object) override { return object->getExistsAndAwake() != 0; }
  bool isDisabled(GameObject* object) override { return object->isDisabled() != 0; }
  bool isDestroyed(GameObject* object) override { return object->isDestroyed() != 0; }

  // Null for an object that is no unit, a unit without a pilot and a pilot that is no VornRider.
  VornRider* pilotOf(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr ? dynamic_cast<VornRider*>(unit->getPilot()) : nullptr;
  }
  MoverGroup* groupOf(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr ? unit->getGroup() : nullptr;
  }
  GameObject* unitOf(VornRider* pilot) override { return pilot->getVehicle(); }
  int32_t pilotStatus(VornRider* pilot) override { return pilot->getStatus(); }
  // The :: reaches the world's global value; the bare name would mean this method.
  float metersPerWorldUnit() override { return ::metersPerWorldUnit; }

  bool lineOfSight(GameObject* viewer, GameObject* target) override {
    return viewer->lineOfSight(target) != 0;
  }
  bool isWithdrawing(GameObject* object) override { return object->isWithdrawing() != 0; }
  int32_t commanderId(GameObject* object) override { return object->getCommanderId(); }
  void setAlignment(GameObject* object, int32_t side) override { object->setAlignment(side); }
  void setAwake(GameObject* object, bool awake) override { object->setAwake(awake ? 1 : 0); }
  float distanceFrom(GameObject* object, const vector_3d& point) override {
    return object->distanceFrom(point);
  }
  vector_3d relativePosition(GameObject* object, float angle, float distance,
                             uint32_t flags) override {
    return object->relativePosition(angle, distance, flags);
  }
  // The method shares its name and parameters with the free function, so the :: is needed to keep
  // it from calling itself.
  vector_3d relativePositionToPoint(const vector_3d& from, float angle, float distance,
                                    uint32_t flags) override {
    return ::relativePositionToPoint(from, angle, distance, flags);
  }
  // Asks the object itself, so unlike pilotOf it is limited neither to unit classes nor to
  // VornRider pilots.
  bool hasPilot(GameObject* object) override { return object->getPilot() != nullptr; }
  // Uses the object's own getPilot, as hasPilot does, and gives -1 without a pilot.
  int32_t unitPilotStatus(GameObject* object) override {
    Pilot* pilot = object->getPilot();
    return pilot != nullptr ? pilot->getStatus() : -1;
  }
  void groupStatusCount(MoverGroup* group, int32_t* counts) override { group->statusCount(counts); }
  // A side without a team leaves the counts untouched, so the caller has to set them beforehand.
  void teamStatusCount(int32_t side, int32_t* counts) override {
    if (Team* team = teamOfIndex(side))
      team->statusCount(counts);
  }
  // The answer -1 means no unit, as distinct from a weapon with 0 shots.
  int32_t weaponShots(GameObject* object, int32_t weapon) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr ? unit->getWeaponShots(weapon) : -1;
  }
  // Tells a missing sensor, -1, apart from one that is there and reports itself off.
  int32_t sensorWorking(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    SensorSystem* sensor = unit != nullptr ? unit->getSensor() : nullptr;
    return sensor != nullptr ? sensor->enabled() : -1;
  }
  // The sensor sits in a different place for each class, so the class decides where to look. The
  // unit test comes first; classes not listed here end up with no sensor and give false.
  bool setSensorRange(GameObject* object, float range) override {
    SensorSystem* sensor = nullptr;
    if (Mover* unit = sides::asMover(object)) {
      sensor = unit->getSensor();
    } else if (object->objectClass == ArtilleryClass) {
      // A strike's own range is what its sensor shrinks from.
      auto* strike = static_cast<Artillery*>(object);
      // Stored before the sensor is known to exist, so a strike without one keeps the new range
      // although the answer is false.
      strike->sensorRange = range;
      sensor = strike->sensor;
    } else if (object->objectClass == BuildingClass) {
      sensor = static_cast<Building*>(object)->sensorSystem;
    } else if (object->objectClass == TreeBuildingClass) {
      sensor = static_cast<TreeBuilding*>(object)->sensorSystem;
    }
    if (sensor == nullptr)
      return false;
    // Reached with a sensor in hand, whichever branch found it; for a strike, sensorRange and the
    // sensor now agree on the value passed in.
    sensor->setRange(range);
    return true;
  }
  int32_t combatValue(GameObject* object) override { return object->getCurCV(); }
  void setCombatValue(GameObject* object, int32_t value) override { object->setCurCV(value); }
  void setPotentialContact(GameObject* object, int32_t value) override {
    object->setPotentialContact(value);
  }
  void setTonnage(GameObject* object, float tons) override { object->setTonnage(tons); }
  void setExplosionDamage(GameObject* object, float damage) override { object->setExplDmg(damage); }
  void setExplosionRadius(GameObject* object, float radius) override { object->setExplRad(radius); }

  void setCaptured(GameObject* object) override { object->setCaptured(); }
  void clearCaptured(GameObject* object) override { object->clearCaptured(); }
  bool isCaptured(GameObject* object) override { return object->isCaptured() != 0; }
  bool isCapturable(GameObject* object) override { return object->isCaptureable() != 0; }
  // Reads the stored flag, which sits in a different field for each class, whereas isCapturable
  // asks the object. The class is checked before each cast, and classes without the flag give
  // false.
  bool capturableFlag(GameObject* object) override {
    switch (object->objectClass) {
    case GroundVehicleClass:
      return static_cast<GroundVehicle*>(object)->captureable != 0;
    case BuildingClass:
      return static_cast<Building*>(object)->prison.captureable != 0;
    case TreeBuildingClass:
      return static_cast<TreeBuilding*>(object)->prison.captureable != 0;
    case TurretClass:
      return static_cast<Turret*>(object)->captureable != 0;
    default:
      return false;
    }
  }
  // Must cover the same classes as capturableFlag, or a script could set a flag it cannot read
  // back. Buildings and tree buildings go through their own setter; vehicles and turrets have the
  // field written directly. Other classes are ignored.
  void setCapturableFlag(GameObject* object, bool flag) override {
    switch (object->objectClass) {
    case GroundVehicleClass:
      static_cast<GroundVehicle*>(object)->captureable = flag ? 1 : 0;
      break;
    case BuildingClass:
      static_cast<Building*>(object)->setCaptureable(flag ? 1 : 0);
      break;
    case TreeBuildingClass:
      static_cast<TreeBuilding*>(object)->setCaptureable(flag ? 1 : 0);
      break;
    case TurretClass:
      static_cast<Turret*>(object)->captureable = flag ? 1 : 0;
      break;
    default:
      break;
    }
  }

  // An appearance can lack its building data, so both pointers are tested. Objects other than
  // buildings have no states here and give 0.
  int32_t animationStateCount(GameObject* object) override {
    VFXBuildingAppearance* appearance = buildingAppearance(object);
    return appearance != nullptr && appearance->building != nullptr
               ? appearance->building->numAnimStates
               : 0;
  }
  // The frame goes back to 0 with the new state, since a frame number left from the old state need
  // not exist in the new one.
  void setAnimationState(GameObject* object, int32_t state) override {
    if (VFXBuildingAppearance* appearance = buildingAppearance(object)) {
      appearance->animationState = state;
      appearance->currentFrame = 0;
    }
  }
  // Serves tree buildings alone, because their appearance is of another type than the one
  // setAnimationState works on.
  void setSpriteState(GameObject* object, int32_t state, uint8_t subState) override {
    if (object->objectClass != TreeBuildingClass)
      return;
    if (VFXAppearance* appearance = static_cast<TreeBuilding*>(object)->appearance)
      appearance->setTypeId(state, subState);
  }
  // The text number counts from languageOffset: with an offset of 1000, text 12 loads string 1012.
  // The buffer has room for 254 characters and the terminator and starts zeroed. How the old name
  // is released depends on the class, because the name has to be freed by the allocator it came
  // from.
  void setNameFromText(GameObject* object, int32_t text) override {
    char name[structureNameLimit + 1] = {};
    cLoadString(languageOffset + text, name, sizeof(name));
    switch (object->objectClass) {
    case BuildingClass:
      replaceHeapName(static_cast<Building*>(object)->name, name);
      break;
    case TreeBuildingClass:
      replaceHeapName(static_cast<TreeBuilding*>(object)->name, name);
      break;
    case TurretClass: {
      // A turret keeps its name in an array of its own.
      char*& held = static_cast<Turret*>(object)->name;
      // The array form of delete matches the new char[] below and accepts null for a turret that
      // has no name yet. systemFree must not be used here.
      delete[] held;
      // One byte more than the length, so that the copy takes the terminator along.
      held = new char[std::strlen(name) + 1];
      std::memcpy(held, name, std::strlen(name) + 1);
      break;
    }
    default:
      break;
    }
  }

  // The lists delete the object at the end of their running pass (a brain runs inside the
  // update pass, so its own unit stays readable until the brain is done), or at once outside a
  // pass. A unit leaves its lance first, so that nothing reaches it through the lance later.
  void removeObject(GameObject* object) override {
    // An object that is in none of the lists is left alone, so asking again after it has left them
    // does nothing. The null test must come first, since inObjectLists starts from objectList.
    if (objectList == nullptr || !inObjectLists(object))
      return;
    // The group is looked up while the unit is still whole; after removeObject outside a pass the
    // pointer would already be dead.
    if (Mover* unit = sides::asMover(object))
      if (MoverGroup* group = unit->getGroup())
        group->remove(unit);
    objectList->removeObject(object);
  }
  // The side is narrowed to one byte, so it has to lie between 0 and 255 to arrive unchanged.
  // Without terrain nothing is marked.
  void markSeen(int32_t side, const vector_3d& centre, float radius) override {
    if (land != nullptr)
      land->markRadiusSeen(centre, 0, 360.0f, radius, static_cast<uint8_t>(side));
  }
  // A side without a team is skipped silently.
  void scanBattlefield(int32_t side) override {
    if (Team* team = teamOfIndex(side))
      team->scanBattlefield();
  }

private:
  // Goes through the chain of lists and stops at the first that holds the object. objectList must
  // not be null.
  static bool inObjectLists(GameObject* object) {
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      if (list->contains(object))
        return true;
    return false;
  }
  // Tree buildings give null here although they have an appearance, because theirs is not a
  // VFXBuildingAppearance; setSpriteState handles them.
  static VFXBuildingAppearance* buildingAppearance(GameObject* object) {
    return object->objectClass == BuildingClass ? static_cast<Building*>(object)->appearance
                                                : nullptr;
  }
  // Buildings and tree buildings keep their names on the system heap.
  static void replaceHeapName(char*& held, const char* name) {
    // The old text is freed before the copy is made, so the new name must not point into it;
    // setNameFromText passes its own buffer. A structure without a name skips the free.
    if (held != nullptr)
      systemFree(held);
    held = systemCopyText(name);
  }
};

} // namespace

// The same instance is returned on each call and is never handed over, so callers keep the pointer
// but do not delete it.
QelObjects* worldQelObjects() {
  static WorldQelObjects objects;
  return &objects;
}
