// A tree's set-up, placement, fall, hits and fire.

#include "world/Tree.h"

#include <cmath>
#include <cstdio>

#include "render/AnimatedSprite.h"
#include "world/Fire.h"
#include "world/SceneryExtent.h"
#include "world/StructureVertex.h"
#include "world/TerrainObject.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Pi / 180, so 90 degrees becomes about 1.5708 radians.
constexpr float radiansPerDegree = 0.0174532925199f;

} // namespace

Tree::~Tree() { Tree::destroy(); }

int32_t Tree::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = TreeClass;
  setExists(1);
  unplaced = 1;
  burnt = 0;
  frame = frame_of_ref();
  return makeScenerySprite(newType, this, appearance);
}

// Clearing the pointer lets this run again from the destructor without freeing the sprite twice.
// The fire object is not freed here.
void Tree::destroy() {
  delete appearance;
  appearance = nullptr;
}

Appearance* Tree::getAppearance() { return appearance; }

int32_t Tree::handleEvent(ObjectEvent* event) { return handleStructureEvent(this, event); }

void Tree::getBlockAndVertexNumber(int32_t& block, int32_t& vertex) {
  block = blockNumber;
  vertex = vertexNumber;
}

// The second vector carries the vertex in x and the block in y. The casts drop fractions toward
// zero (3.9 gives 3, -3.9 gives -3). The position itself changes only when place() runs.
void Tree::setTerrainPosition(vector_2d& offsets, vector_2d& vertexAndBlock) {
  pixelOffsetX = static_cast<int32_t>(offsets.x);
  pixelOffsetY = static_cast<int32_t>(offsets.y);
  vertexNumber = static_cast<int32_t>(vertexAndBlock.x);
  blockNumber = static_cast<int32_t>(vertexAndBlock.y);
}

int32_t Tree::isRevealed() { return vertexRevealed(blockNumber, vertexNumber); }

int32_t Tree::update() {
  if (unplaced != 0)
    place();
  return 1;
}

// Clears unplaced first, so update() places the tree once even when its vertex is off the map;
// that case is reported and the rest of the set-up still runs.
void Tree::place() {
  unplaced = 0;
  const VertexPlace at = placeOnVertex(blockNumber, vertexNumber, static_cast<float>(pixelOffsetX),
                                       static_cast<float>(pixelOffsetY));
  position = at.position;
  vertexRow = at.vertexRow;
  vertexColumn = at.vertexColumn;
  if (!at.onMap && !placedOffMap) {
    placedOffMap = true;
    std::fprintf(stderr, " tree MapTile Out of Bounds (tree %u, row %d, column %d)\n",
                 static_cast<unsigned>(id), static_cast<int>(vertexRow),
                 static_cast<int>(vertexColumn));
  }
  TreeType* own = treeType();
  if (appearance != nullptr) {
    appearance->visible = 1;
    appearance->update();
  }
  if (own != nullptr) {
    // The picture's full-scale diagonal, whatever the camera shows; every tree placed measures
    // again for its type.
    const float scale = worldUnitsPerMeter != 0.0f ? worldUnitsPerMeter : 1.0f;
    // With a diagonal of 50 and worldUnitsPerMeter at 5, the extent stored is 10.
    storeMeasuredExtent(own, fullScaleSpriteDiagonal(appearance, *this) / scale, own->extentWarned);
  }
  // Collisions start only after position and extent are set; fallFrom() turns them off again.
  collisionFlag = 1;
}

int32_t Tree::spriteState() const { return appearance != nullptr ? appearance->currentState : -1; }

void Tree::setState(int32_t state) {
  if (appearance != nullptr)
    appearance->setTypeId(state, 255);
}

void Tree::fallFrom(GameObject* other) {
  if (other == nullptr || falling != 0 || fallen != 0)
    return;
  falling = 1;
  // The tree falls away from what touched it: its axes turn about the vertical.
  const float a = relFacingTo(other->getPosition(), -1) * radiansPerDegree;
  const float c = std::cos(a), s = std::sin(a);
  // Both old axes are copied first, since each new axis needs both. At 90 degrees the new i is the
  // old j, and the new j is the old i negated.
  const vector_3d first = frame.i, second = frame.j;
  frame.i = first * c + second * s;
  frame.j = second * c - first * s;
  collisionFlag = 0;
  setState(burnt != 0 ? treeBurntFalling : treeFalling);
  if (appearance != nullptr && appearance->playedFrames() > 1)
    playDigitalSample(treeFallSound, 1, this, 0, 0);
}

int32_t Tree::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  // A tree counts its hits, whatever they carry.
  damage += 1.0f;
  // Recorded even in mid-fall, when the sprite state is left alone so that the running animation
  // is not replaced.
  burnt = 1;
  if (falling == 0) {
    // Standing (0) becomes 3 and fallen (2) becomes 5; a tree already in a burnt state matches
    // neither and keeps it.
    const int32_t state = spriteState();
    if (state == treeStanding)
      setState(treeBurnt);
    else if (state == treeFallen)
      setState(treeBurntFallen);
  }
  status = 2;
  // A burning tree gains treeBurningHitSeconds; one without a fire object gets a new fire if its
  // type names an ExplosionObject.
  if (Fire* fire = asFire(fireObject)) {
    fire->addTimeLeftToBurn(treeBurningHitSeconds);
  } else if (fireObject == nullptr && type != nullptr && type->ExplosionObject != -1) {
    GameObject* made = createFireOn(this, type->ExplosionObject);
    if (asFire(made) != nullptr) {
      fireObject = made;
      burning = 1;
    } else {
      // Anything other than a fire is discarded and fireObject stays null, so the next hit tries
      // again.
      delete made;
    }
  }
  return 0;
}

// The shot lands first because a hit is what creates the fire. If fireObject holds no fire
// afterwards, seconds is ignored.
void Tree::lightOnFire(float seconds) {
  _WeaponShotInfo shot;
  shot.init(nullptr, -1, treeLightingDamage, 0, 0.0f);
  landShot(this, &shot);
  if (Fire* fire = asFire(fireObject)) {
    fire->addTimeLeftToBurn(seconds);
    burning = 1;
  }
}
