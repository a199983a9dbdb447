// The object routines that set an object's properties.

#include "qel/QelObjectPropertyRoutines.h"
#include "qel/QelObjectClasses.h"

#include <vector>

#include "qel/QelFacets.h"
#include "qel/QelIds.h"

using namespace qelids;

namespace {

// The object classes these routines tell apart.

// The single object of the routines that ignore lance and side ids.
GameObject* singleOnly(int32_t id) { return isListId(id) ? nullptr : single(id); }

int32_t classOf(GameObject* object) { return qelObjects().objectClass(object); }

// Structures and ground vehicles keep a capturable flag of their own.
bool keepsCapturableFlag(int32_t objectClass) {
  return objectClass == qelclass::groundVehicle || objectClass == qelclass::building ||
         objectClass == qelclass::treeBuilding || objectClass == qelclass::turret;
}

bool isNamedStructure(int32_t objectClass) {
  return objectClass == qelclass::building || objectClass == qelclass::treeBuilding ||
         objectClass == qelclass::turret;
}

// Units and artillery strikes take the range; a building without a sensor answers -1.
void setSensorRange(const QelRunArgs& args, StackItem& result) {
  result.integer = 0;
  GameObject* object = singleOnly(args.integer(0));
  if (object == nullptr)
    return;
  const int32_t objectClass = classOf(object);
  if (isMoverClass(objectClass) || objectClass == qelclass::artillery)
    qelObjects().setSensorRange(object, args.real(1));
  else if (objectClass == qelclass::building && !qelObjects().setSensorRange(object, args.real(1)))
    result.integer = -1;
}

void setTonnage(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = singleOnly(args.integer(0)))
    qelObjects().setTonnage(object, args.real(1));
}

void setExplosionDamage(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = singleOnly(args.integer(0)))
    qelObjects().setExplosionDamage(object, args.real(1));
}

void setExplosionRadius(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = singleOnly(args.integer(0)))
    qelObjects().setExplosionRadius(object, args.real(1));
}

// A building plays one of its appearance's animation states (none for a number outside
// them); a tree building shows a state and sub-state of its sprite.
void setAnimation(const QelRunArgs& args, StackItem&) {
  GameObject* object = singleOnly(args.integer(0));
  if (object == nullptr)
    return;
  QelObjects& objects = qelObjects();
  const int32_t animation = args.integer(1);
  const int32_t objectClass = classOf(object);
  if (objectClass == qelclass::building) {
    const bool known = animation >= 0 && animation < objects.animationStateCount(object);
    objects.setAnimationState(object, known ? animation : -1);
  } else if (objectClass == qelclass::treeBuilding) {
    objects.setSpriteState(object, animation, static_cast<uint8_t>(args.integer(2)));
  }
}

// The side (0 or 1) sees the circle; the side that hunts it and the allies look again.
void setRevealed(const QelRunArgs& args, StackItem&) {
  const int32_t side = args.integer(0);
  const vector_3d centre(args.getReal(2, 0), args.getReal(2, 1), 0.0f);
  QelObjects& objects = qelObjects();
  objects.markSeen(side, centre, args.real(1));
  objects.scanBattlefield(side == 1 ? 0 : 1);
  objects.scanBattlefield(2);
}

void setCaptured(const QelRunArgs& args, StackItem&) {
  if (GameObject* object = byPart(args.integer(0)))
    qelObjects().setCaptured(object);
}

// A multiplayer game first forgets that the object was captured. Walking machines take their
// capturable flag from the scenario only.
void setCaptureable(const QelRunArgs& args, StackItem&) {
  GameObject* object = byPart(args.integer(0));
  if (object == nullptr)
    return;
  QelObjects& objects = qelObjects();
  if (qelMultiplayer().isGame())
    objects.clearCaptured(object);
  if (keepsCapturableFlag(classOf(object)))
    objects.setCapturableFlag(object, args.integer(1) != 0);
}

void isCaptured(const QelRunArgs& args, StackItem& result) {
  QelObjects& objects = qelObjects();
  std::vector<GameObject*> units;
  if (unitList(args.integer(0), units)) {
    int32_t count = 0;
    for (GameObject* unit : units)
      count += objects.isCaptured(unit) ? 1 : 0;
    result.integer = count;
    return;
  }
  GameObject* object = byPart(args.integer(0));
  result.integer = object != nullptr && objects.isCaptured(object) ? 1 : 0;
}

void isCapturable(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  result.integer = object != nullptr && qelObjects().isCapturable(object) ? 1 : 0;
}

void wasEverCapturable(const QelRunArgs& args, StackItem& result) {
  GameObject* object = byPart(args.integer(0));
  result.integer = object != nullptr && keepsCapturableFlag(classOf(object)) &&
                           qelObjects().capturableFlag(object)
                       ? 1
                       : 0;
}

void setBuildingName(const QelRunArgs& args, StackItem&) {
  GameObject* object = byPart(args.integer(0));
  if (object != nullptr && isNamedStructure(classOf(object)))
    qelObjects().setNameFromText(object, args.integer(1));
}

} // namespace

QelRunFunction qelObjectPropertyRoutine(int32_t key) {
  switch (key) {
  case 161:
    return setSensorRange;
  case 162:
    return setTonnage;
  case 164:
    return setExplosionDamage;
  case 165:
    return setExplosionRadius;
  case 169:
    return setAnimation;
  case 170:
    return setRevealed;
  case 173:
    return setCaptured;
  case 174:
    return setCaptureable;
  case 175:
    return isCaptured;
  case 176:
    return isCapturable;
  case 177:
    return wasEverCapturable;
  case 178:
    return setBuildingName;
  default:
    return nullptr;
  }
}
