// A gate's set-up, placement, frame update (opening, closing, crushing), damage and end.

#include "world/Gate.h"

#include <cmath>
#include <new>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/PUAppearance.h"
#include "world/ScenarioMap.h"
#include "world/StructurePlace.h"
#include "world/StructureSprite.h"
#include "world/StructureVertex.h"
#include "world/StructureWreck.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// The one sprite kind init accepts, because openGate drives the gate through a PUAppearance.
constexpr uint32_t popUpSpriteKind = 9;
// The longest name kept.
constexpr int32_t nameLimit = 254;

float groundDistance(const vector_3d& a, const vector_3d& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// A gate whose init failed part way carries the plain object class, so the script calls ignore it.
Gate* asGate(GameObject* object) {
  return object != nullptr && object->objectClass == GateClass ? dynamic_cast<Gate*>(object)
                                                               : nullptr;
}

} // namespace

int32_t gateOrientationGroup(int32_t typeId) {
  switch (typeId) {
  case 644:
  case 647:
  case 690:
  case 691:
    return 1;
  case 645:
  case 646:
  case 692:
  case 693:
    return 2;
  default:
    return 0;
  }
}

void writeGateTile(_MapTile& tile, int32_t group, int32_t alignment, bool open, bool lockedClosed,
                   bool blocksLineOfFire) {
  if (group != 1 && group != 2)
    return;
  const bool first = group == 1;
  // Alignment 0 has no numbers of its own: it shares side 1's when open and side -1's otherwise.
  // In group 1 that makes 73 open and 70 not open.
  int32_t overlay;
  if (open)
    overlay = alignment == -1 ? (first ? 69 : 67) : (first ? 73 : 71);
  else
    overlay = alignment == 1 ? (first ? 74 : 72) : (first ? 70 : 68);
  tile.setOverlay(overlay);
  // A gate still moving counts as not open here. Being shut does not bar the cells; only the
  // closed lock does.
  const int32_t passable = open || !lockedClosed ? 1 : 0;
  const int32_t clear = open || !blocksLineOfFire ? 1 : 0;
  for (int32_t cell = 0; cell < mapCellDim * mapCellDim; ++cell) {
    tile.setPassable(cell, passable);
    tile.setLOS(cell, clear);
  }
}

Gate::~Gate() { Gate::destroy(); }

int32_t Gate::init(ObjectType* objectType) {
  int32_t result = GameObject::init(objectType);
  if (result != 0)
    return result;
  // Placement waits for the first update, and render draws nothing until then.
  unplaced = 1;
  auto* gateData = dynamic_cast<GateType*>(objectType);
  if (gateData == nullptr)
    return gateNoAppearanceType;
  const auto appearanceId = static_cast<uint32_t>(gateData->Appearance);
  AppearanceType* look = appearanceTypeList.getAppearance(appearanceId, 0);
  if (look == nullptr)
    return gateNoAppearanceType;
  // No sprite has taken the look over yet, so this failure and the next must give it back by hand.
  if (appearanceKindOf(appearanceId) != popUpSpriteKind) {
    appearanceTypeList.removeAppearance(look);
    return gateBadAppearanceClass;
  }
  popUpSprite = new PUAppearance; // null when the sprite heap is full
  if (popUpSprite == nullptr) {
    appearanceTypeList.removeAppearance(look);
    return gateNoMemory;
  }
  appearance = popUpSprite;
  // On failure the sprite stays in appearance, where destroy deletes it.
  if ((result = appearance->init(look, this)) != 0)
    return result;

  // Restores the class that GameObject::init overwrote; asGate depends on it.
  objectClass = GateClass;
  wrecked = 0;
  // The map records carry no side: a gate keeps its type's side when the type names one and
  // otherwise belongs to the second side. A gate of no side (open to all) is set by the mission.
  alignment = gateData->Alignment == 1 || gateData->Alignment == -1 ? gateData->Alignment : -1;
  // This writes to the shared type, so the extent changes for every gate of the type. A zero open
  // radius keeps the type's own extent.
  if (gateData->OpenRadius != 0.0f)
    gateData->ExtentRadius = gateData->OpenRadius;
  if (gateData->ExtentRadius > 0.0f)
    collisionFlag = 1;
  setExplDmg(gateData->ExplosionDamage);
  setExplRad(gateData->ExplosionRadius);

  // A failed allocation leaves the gate without a name but does not fail init.
  name = new (std::nothrow) char[nameLimit + 1];
  if (name != nullptr)
    cLoadString(languageOffset + gateData->BuildingName, name, nameLimit + 1);
  return 0;
}

// popUpSprite is a second pointer to the appearance, so it is cleared and not deleted. The type is
// kept here and handed back later by the GameObject destructor.
void Gate::destroy() {
  delete appearance;
  appearance = nullptr;
  popUpSprite = nullptr;
  putOutWreckFire(fireWatch);
  offenderWatch.free();
  delete[] name;
  name = nullptr;
}

GameObject* Gate::offender() const { return dynamic_cast<GameObject*>(offenderWatch.get()); }

void Gate::setOffender(GameObject* unit) {
  if (unit == nullptr)
    offenderWatch.free();
  else
    offenderWatch.setWatcher(unit);
}

// Only records where the gate belongs; place turns the block and vertex numbers into a position on
// the first update.
void Gate::setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) {
  const GateType* own = gateType();
  takeRecordPosition(offsets, vertexAndBlock, own != nullptr ? own->BasePixelOffsetX : 0,
                     own != nullptr ? own->BasePixelOffsetY : 0, pixelOffsetX, pixelOffsetY,
                     vertexNumber, blockNumber);
}

void Gate::place() {
  unplaced = 0;
  placeStructure(*this, blockNumber, vertexNumber, pixelOffsetX, pixelOffsetY, vertexRow,
                 vertexColumn);
  wakeStructureSprite(appearance);
}

// The collision pass leaves an offender and an open request, and openGate uses both. The offender
// is dropped afterwards, so a unit that has moved away is not crushed on a later frame.
int32_t Gate::update() {
  if (unplaced != 0)
    place();
  if (wrecked == 0) {
    openGate();
    setOffender(nullptr);
  }
  return 1;
}

// Uses the vertex row and column that place works out, so it must run after placement.
void Gate::rewriteTile() {
  if (GameMap == nullptr || type == nullptr)
    return;
  _MapTile* tile = GameMap->tileAt(vertexRow, vertexColumn);
  if (tile == nullptr)
    return;
  writeGateTile(*tile, gateOrientationGroup(type->typeId), alignment, isOpen != 0,
                lockedClosed != 0, gateType()->BlocksLineOfFire != 0);
}

void Gate::openGate() {
  if (wrecked != 0 || popUpSprite == nullptr)
    return;
  // Raised by a lock or for a gate of no side: such a gate never crushes what stands in it.
  bool unconditionalRaise = false;
  int32_t state;
  // The order sets the priority: a closed lock or the global closing beats an open lock, which
  // beats a unit's request.
  if (lockedClosed != 0 || gatesForcedClosed != 0) {
    state = popUpSprite->setCombatMode(0);
  } else if (lockedOpen != 0 || alignment == 0) {
    unconditionalRaise = true;
    state = popUpSprite->setCombatMode(1);
  } else {
    state = popUpSprite->setCombatMode(openRequest != 0 ? 1 : 0);
  }

  // The old flags are kept so that a sound plays only when leaving a full stop. A gate that
  // reverses halfway was neither open nor closed, and turns silently.
  const int32_t wasOpen = isOpen, wasClosed = isClosed;
  isOpen = isOpening = isClosed = isClosing = 0;
  switch (state) {
  case popUpUp:
    isOpen = 1;
    break;
  case popUpRising:
    isOpening = 1;
    if (wasClosed != 0)
      playDigitalSample(gateOpeningSound, 1, this, 0, 0);
    break;
  case popUpLowering:
    isClosing = 1;
    if (wasOpen != 0)
      playDigitalSample(gateClosingSound, 1, this, 0, 0);
    break;
  default:
    isClosed = 1;
    // The sprite can still report down when it has just been told to rise; the flag spares a unit
    // standing there in that case.
    if (!unconditionalRaise)
      blowAnyOffendingObject();
    break;
  }
  // Crushing may have wrecked the gate, which then already stands open on the map.
  if (wrecked == 0)
    rewriteTile();
  // A request lasts one update, so a unit must ask again on each pass to hold the gate open.
  openRequest = 0;
}

void Gate::blowAnyOffendingObject() {
  GameObject* unit = offender();
  if (multiplayerClient() || unit == nullptr)
    return;
  const GateType* gateData = gateType();
  // With a unit extent of 50 and a little extent of 30, a unit nearer than 80 on the ground is
  // hit.
  const float reach = unit->getExtentRadius() + gateData->LittleExtent;
  if (!(groundDistance(unit->getPosition(), position) < reach))
    return;
  const int32_t send = multiplayerGame() ? 1 : 0;
  for (int32_t hit = 0; hit < gateCrushHits; ++hit) {
    _WeaponShotInfo shot;
    shot.init(nullptr, gateCrushWeapon, gateCrushDamage, -1, 0.0f);
    // The location is asked for again for each shot, so the ten hits need not share one.
    shot.hitLocation = unit->calcHitLocation(nullptr, -1, 4, 0);
    unit->handleWeaponHit(&shot, send);
  }
  // The gate's own hit is past its damage level, which may lie beyond one shot's range.
  _WeaponShotInfo self;
  self.init(nullptr, gateCrushWeapon, 0.0f, -1, 0.0f);
  // With a damage level of 100 the gate takes 105, which reaches the level even from no earlier
  // damage.
  self.setDamage(static_cast<float>(gateData->DmgLevel) + gateSelfDamageMargin);
  handleWeaponHit(&self, send);
}

// Further hits on a wreck pass the damage test and come here again, so the steps must bear
// repeating; the burning check keeps the fire and explosion from starting twice.
void Gate::wreck() {
  wrecked = 1;
  if (appearance != nullptr) {
    appearance->visible = onScreen();
    appearance->update();
  }
  if (popUpSprite != nullptr)
    popUpSprite->setDestroyed();
  // A wreck stands open for everybody's passage and sight.
  isOpen = 1;
  isOpening = isClosed = isClosing = 0;
  // The tile is written from the state flags, so they must be set to open first.
  rewriteTile();
  collisionFlag = 0;
  setOffender(nullptr);
  // Status 2 makes the object answer as both disabled and destroyed.
  setStatus(2);
  if (burning != 0)
    return;
  lightWreckFire(this, gateType()->BlownEffectId, fireWatch, burning);
  type->createExplosion(position, explosionDamage, explosionRadius);
}

int32_t Gate::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  setDamage(damage + shot->damage);
  // Damage adds up across hits, and reaching the level exactly is enough to wreck the gate.
  if (damage >= static_cast<float>(gateType()->DmgLevel))
    wreck();
  return 0;
}

// Sets flags only; the sprite gets its command at the next openGate. Each lock clears the other,
// so the latest call decides.
void lockGateOpen(GameObject* gate) {
  if (Gate* own = asGate(gate)) {
    own->lockedOpen = 1;
    own->lockedClosed = 0;
  }
}

void lockGateClosed(GameObject* gate) {
  if (Gate* own = asGate(gate)) {
    own->lockedOpen = 0;
    own->lockedClosed = 1;
  }
}

// With both locks off, the gate follows its side and the open requests again.
void releaseGateLock(GameObject* gate) {
  if (Gate* own = asGate(gate))
    own->lockedOpen = own->lockedClosed = 0;
}

// Answers 1 for a gate fully up or wrecked, and 0 while it is still rising or lowering.
int32_t isGateOpen(GameObject* gate) {
  const Gate* own = asGate(gate);
  return own != nullptr ? own->isOpen : 0;
}
