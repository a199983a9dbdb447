// A fire's life: its flames and table slot when made, the frame update that burns the flames
// down, flares once and ends the fire, what the home side sees of it, and the static pass of
// its flare.

#include <cstdio>

#include "core/Random.h"
#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "render/Terrain.h"
#include "world/Fire.h"
#include "world/Light.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/StaticCollision.h"
#include "world/StructureObjectTypes.h"
#include "world/StructureVertex.h"
#include "world/WorldState.h"

Fire** Fire::maxFiresList = nullptr;
int32_t Fire::maxFiresListSize = 0;

namespace {

// Appearance ids carry their kind in the top byte; flames are animated sprites.
constexpr int32_t animatedAppearanceKind = 2;
// The flame's animation states: its start, its burning loop, its end.
constexpr int32_t flameStarting = 0;
constexpr int32_t flameEnding = 2;
// The loop counter of a flame that still has burn time, and of one told to end.
constexpr int32_t flameKeepsLooping = 999;
constexpr int32_t flameToEnd = 2;
// The potential-contact kind of a fire.
constexpr int32_t fireContactKind = 3;
// Flame delays are given in tenths of a second.
constexpr float delayUnit = 0.1f;

// A random spread of -spread .. spread around the offset: the sign rolled first, then the size.
float spread(float offset, int32_t range) {
  const bool plus = RollDice(50);
  const auto size = static_cast<float>(RandomNumber(range));
  return plus ? offset + size : offset - size;
}

bool inAnyList(const BaseObject* object) {
  if (objectList == nullptr)
    return false;
  for (const ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    if (list->contains(object))
      return true;
  return false;
}

} // namespace

Fire::~Fire() { Fire::destroy(); }

int32_t Fire::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = FireClass;
  firstUpdate = 1;
  if (newType == nullptr)
    return fireNoAppearanceType;
  auto* own = static_cast<FireType*>(newType);
  const int32_t count = own->TotalFireShapes;
  if (count < 1 || count > maxFireShapes || own->FireOffsetX == nullptr)
    return fireNoAppearanceType;
  const auto n = static_cast<size_t>(count);
  flameCount = count;
  flames = new VFXAppearance*[n]();
  loopCounters = new int32_t[n]();
  burnTimeLeft = new float[n]();
  flameOffsets = new vector_3d[n];
  flameDelays = new float[n]();
  const auto appearanceId = static_cast<uint32_t>(newType->Appearance);
  for (int32_t i = 0; i < count; ++i) {
    loopCounters[i] = static_cast<int32_t>(own->numLoops);
    burnTimeLeft[i] = maxFireBurnTime;
    AppearanceType* appearanceType = appearanceTypeList.getAppearance(appearanceId, 0);
    if (appearanceType == nullptr)
      return fireNoAppearanceType;
    appearanceClass = static_cast<int32_t>(appearanceId >> 24);
    if (appearanceClass != animatedAppearanceKind) {
      appearanceTypeList.removeAppearance(appearanceType);
      return fireBadAppearanceClass;
    }
    auto* flame = new VFXAppearance;
    if (flame == nullptr) {
      appearanceTypeList.removeAppearance(appearanceType);
      return fireNoAppearanceMemory;
    }
    // From here the flame holds the type's count and gives it back when destroyed.
    flames[i] = flame;
    if (const int32_t result = flame->init(appearanceType, this); result != 0)
      return result;
    flame->setTypeId(flameStarting, noSubState);
    flameOffsets[i] = vector_3d(spread(own->FireOffsetX[i], own->FireRandomOffsetX[i]),
                                spread(own->FireOffsetY[i], own->FireRandomOffsetY[i]), 0.0f);
    flameDelays[i] =
        (own->FireDelay[i] + static_cast<float>(RandomNumber(own->FireRandomDelay[i]))) * delayUnit;
  }
  collisionFlag = 0;
  finishing = 0;
  blipFrame = 0;
  takeTableSlot();
  // The fire drives its light itself: it goes into no list. Only a light type makes one, so a
  // fire naming a fire type (even its own) as its light makes none and the chain ends there.
  light = createOwnedLight(own->LightObjectId, position);
  return 0;
}

int32_t Fire::init() {
  BigGameObject::init();
  objectClass = FireClass;
  flameCount = 0;
  flames = nullptr;
  appearanceClass = 0;
  firstUpdate = 1;
  loopCounters = nullptr;
  burnTimeLeft = nullptr;
  extentRadius = 0.0f;
  finishing = 0;
  owner = nullptr;
  flameOffsets = nullptr;
  flameDelays = nullptr;
  light = nullptr;
  flamesVisibleFrame = -1;
  blipFrame = 0;
  blipTimer = 0.0f;
  return 0;
}

void Fire::destroy() {
  // Whatever removes the fire (its end, a list, the end of the mission's objects), its slot
  // must not point at it afterwards.
  leaveTable();
  setPotentialContact(0);
  for (int32_t i = 0; i < flameCount && flames != nullptr; ++i)
    delete flames[i];
  delete[] flames;
  delete[] loopCounters;
  delete[] burnTimeLeft;
  delete[] flameOffsets;
  delete[] flameDelays;
  flames = nullptr;
  loopCounters = nullptr;
  burnTimeLeft = nullptr;
  flameOffsets = nullptr;
  flameDelays = nullptr;
  flameCount = 0;
  delete light;
  light = nullptr;
}

void Fire::takeTableSlot() {
  if (maxFiresList == nullptr) {
    maxFiresListSize = maxFiresBurning < 1 ? 1 : maxFiresBurning;
    maxFiresList = new Fire*[static_cast<size_t>(maxFiresListSize)]();
  }
  // The index outlives the mission, so a smaller table than the last one's may find it past
  // its end.
  ++currentFireIndex;
  if (currentFireIndex >= maxFiresListSize || currentFireIndex < 0)
    currentFireIndex = 0;
  if (Fire* pushedOut = maxFiresList[currentFireIndex])
    pushedOut->finishFireNow();
  maxFiresList[currentFireIndex] = this;
}

void Fire::leaveTable() {
  for (int32_t slot = 0; maxFiresList != nullptr && slot < maxFiresListSize; ++slot)
    if (maxFiresList[slot] == this)
      maxFiresList[slot] = nullptr;
}

int32_t Fire::update() {
  if (firstUpdate != 0) {
    firstUpdate = 0;
    setPotentialContact(fireContactKind);
    if (objectList != nullptr && objectList->first() != nullptr && !inAnyList(this))
      objectList->first()->append(this);
  }
  // The flare's collision flag lasts its one frame.
  if (finishing != 0)
    collisionFlag = 0;
  const float frame = frameSeconds();
  for (int32_t i = 0; i < flameCount; ++i) {
    if (flameDelays[i] > 0.0f) {
      flameDelays[i] -= frame;
      continue;
    }
    if (loopCounters[i] == 0)
      continue;
    burnTimeLeft[i] -= frame;
    if (burnTimeLeft[i] > 0.0f) {
      loopCounters[i] = flameKeepsLooping;
    } else if (loopCounters[i] >= 3 &&
               (flames[i] == nullptr || flames[i]->currentState != flameEnding)) {
      // Burnt down: the fire flares for one frame at its largest and may spread.
      collisionFlag = 1;
      extentRadius = static_cast<FireType*>(type)->maxExtentRadius;
      finishing = 1;
      loopCounters[i] = flameToEnd;
    }
  }
  bool done = false;
  if (finishing != 0) {
    bool allEnded = true;
    for (int32_t i = 0; i < flameCount; ++i)
      if (loopCounters[i] != 0)
        allEnded = false;
    // Nobody watches an unseen fire play its end.
    done = allEnded || (!multiplayerGame() && isRevealed() == 0);
  }
  if (light != nullptr) {
    light->setPosition(position);
    light->update();
  }
  if (!done)
    return 1;
  if (owner != nullptr) {
    forestEdgeFireEnded(owner);
    owner->killFireObject();
  }
  leaveTable();
  return 0;
}

int32_t Fire::isRevealed() {
  if (GameMap == nullptr)
    return 0;
  int32_t row = -1, column = -1;
  GameMap->worldToMapTilePos(position, row, column);
  return homeVisibleCorners(row, column) > 0 ? 1 : 0;
}

int32_t Fire::handleStaticCollision() {
  if (collisionFlag == 0 || objectList == nullptr)
    return 0;
  return detectBlockCollisions(this);
}
