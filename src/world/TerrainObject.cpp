// A terrain object's set-up, placement, hits and fire.

#include "world/TerrainObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "world/Fire.h"
#include "world/SceneryExtent.h"
#include "world/StructurePlace.h"
#include "world/StructureVertex.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Trees and terrain objects draw animated sprites.
constexpr uint32_t animatedSpriteKind = 2;

} // namespace

// On the early errors the sprite reference is left untouched. Once the sprite is created it
// belongs to the caller, even when its own init returns an error.
int32_t makeScenerySprite(ObjectType* type, AppearanceOwner* owner, VFXAppearance*& sprite) {
  if (type == nullptr)
    return sceneryNoAppearanceType;
  const auto appearanceId = static_cast<uint32_t>(type->Appearance);
  AppearanceType* appearanceType = appearanceTypeList.getAppearance(appearanceId, 0);
  if (appearanceType == nullptr)
    return sceneryNoAppearanceType;
  // The top byte of the id holds the kind, so 0x02000010 has kind 2 and passes. The appearance
  // type fetched above must be given back here, because no sprite has taken it over yet.
  if ((appearanceId >> 24) != animatedSpriteKind) {
    appearanceTypeList.removeAppearance(appearanceType);
    return sceneryWrongAppearance;
  }
  sprite = new VFXAppearance;
  // From here the sprite holds the type's count and gives it back when destroyed.
  return sprite->init(appearanceType, owner);
}

TerrainObject::~TerrainObject() { TerrainObject::destroy(); }

// A failed sprite set-up ends early with its code, leaving the object without collision. A
// negative extent radius does not switch collision on here; place() measures it first.
int32_t TerrainObject::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = TerrainObjectClass;
  setExists(1);
  unplaced = 1;
  if (const int32_t result = makeScenerySprite(newType, this, appearance); result != 0)
    return result;
  const TerrainObjectType* own = terrainObjectType();
  if (own->ExtentRadius > 0.0f)
    collisionFlag = 1;
  // This test comes after the radius test so that it can take back the collision flag set there.
  if (own->DmgLevel == 0) {
    // A type without damage points stands destroyed from the start.
    collisionFlag = 0;
    status = 2;
  }
  return 0;
}

// Resetting the pointer allows the destructor to run this again after an explicit call.
void TerrainObject::destroy() {
  delete appearance;
  appearance = nullptr;
}

Appearance* TerrainObject::getAppearance() { return appearance; }

int32_t TerrainObject::handleEvent(ObjectEvent* event) { return handleStructureEvent(this, event); }

void TerrainObject::getBlockAndVertexNumber(int32_t& block, int32_t& vertex) {
  block = blockNumber;
  vertex = vertexNumber;
}

// Without a type the base pixel offsets count as 0, and the pixel offsets, vertex and block
// numbers are still filled in.
void TerrainObject::setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) {
  const TerrainObjectType* own = terrainObjectType();
  takeRecordPosition(offsets, vertexAndBlock, own != nullptr ? own->BasePixelOffsetX : 0,
                     own != nullptr ? own->BasePixelOffsetY : 0, pixelOffsetX, pixelOffsetY,
                     vertexNumber, blockNumber);
}

// Placement waits for the first update, so the record position must have been set by then; later
// calls do nothing but return 1.
int32_t TerrainObject::update() {
  if (unplaced != 0)
    place();
  return 1;
}

void TerrainObject::place() {
  unplaced = 0;
  TerrainObjectType* own = terrainObjectType();
  // Each axis chooses separately, with 0 meaning the type gives no collision offset. Collision
  // offsets 12 and 0 with pixel offsets 5 and 7 give dx 12 and dy 7.
  const int32_t dx =
      own != nullptr && own->CollisionOffsetX != 0 ? own->CollisionOffsetX : pixelOffsetX;
  const int32_t dy =
      own != nullptr && own->CollisionOffsetY != 0 ? own->CollisionOffsetY : pixelOffsetY;
  const VertexPlace at =
      placeOnVertex(blockNumber, vertexNumber, static_cast<float>(dx), static_cast<float>(dy));
  position = at.position;
  vertexRow = at.vertexRow;
  vertexColumn = at.vertexColumn;
  if (!at.onMap && !placedOffMap) {
    // The map-object loader refuses such records: this is our own fault, not the data's.
    placedOffMap = true;
    std::fprintf(stderr, " terrobj MapTile Out of Bounds (object %u, row %d, column %d)\n",
                 static_cast<unsigned>(id), static_cast<int>(vertexRow),
                 static_cast<int>(vertexColumn));
  }
  if (own == nullptr)
    return;
  // A negative radius asks for the extent to be measured from the sprite, which is made visible
  // and updated before its size is read.
  if (own->ExtentRadius < 0.0f && appearance != nullptr) {
    appearance->visible = 1;
    appearance->update();
    // Twice the picture's full-scale diagonal: the camera's zoom does not change it.
    const float scale = worldUnitsPerMeter != 0.0f ? worldUnitsPerMeter : 1.0f;
    // A diagonal of 50 at 5 world units per meter gives 2 * 50 / 5 = 20. The fallback scale of 1
    // avoids a division by zero.
    storeMeasuredExtent(own, 2.0f * fullScaleSpriteDiagonal(appearance, *this) / scale,
                        own->extentWarned);
  }
  // The radius is read again because the measurement above may have changed it. Status 2 keeps
  // objects that started destroyed out of collisions.
  if (own->ExtentRadius != 0.0f && status != 2)
    collisionFlag = 1;
}

// Fractions are cut towards zero, so 7.9 is kept as 7.
void TerrainObject::setDamage(float value) { damage = std::trunc(value); }

float TerrainObject::getDamageLevel() {
  const TerrainObjectType* own = terrainObjectType();
  return own != nullptr ? static_cast<float>(own->DmgLevel) : 0.0f;
}

int32_t TerrainObject::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  // The hit is passed to the hook before the damage is worked out, and even when the object has no
  // type.
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  const TerrainObjectType* own = terrainObjectType();
  if (own == nullptr)
    return 0;
  // Damage stops at the cap: hits never destroy a terrain object.
  setDamage(std::min(damage + shot->damage, static_cast<float>(own->DmgLevel)));
  // An object already burning gets the shorter extension, whatever its type's explosion object is.
  // One not yet burning is lit only if the type names such an object.
  if (burning != 0)
    lightOnFire(terrainObjectBurningHitSeconds);
  else if (own->ExplosionObject != -1)
    lightOnFire(terrainObjectHitFireSeconds);
  return 0;
}

// Makes a fire only when the object has none, and otherwise adds the seconds to the one it has.
void TerrainObject::lightOnFire(float seconds) {
  const TerrainObjectType* own = terrainObjectType();
  if (own == nullptr)
    return;
  if (fireObject == nullptr && own->ExplosionObject != -1) {
    // Anything the type makes that is no fire goes again.
    GameObject* made = createFireOn(this, own->ExplosionObject);
    if (asFire(made) != nullptr)
      fireObject = made;
    else
      delete made;
  }
  // The burning flag is set only when a real fire is attached, so a type that yields no fire
  // leaves the object unlit.
  if (Fire* fire = asFire(fireObject)) {
    fire->addTimeLeftToBurn(seconds);
    burning = 1;
  }
}
