// A train car's set-up, frame update, damage, derailing, fall and mines.

#include "world/TrainCar.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/Random.h"
#include "render/AppearanceTypeList.h"
#include "render/GVAppearance.h"
#include "world/Explosion.h"
#include "world/MineTiles.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/Train.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

constexpr uint32_t vehicleSpriteKind = 5;
// Serves both as the object's status and as the sprite's type id.
constexpr int32_t destroyedState = 2;
// Characters without the terminator; the buffer is one longer.
constexpr int32_t nameLimit = 254;
// Overlays of a bridge broken under the track, and the terrain a derailed car sinks in.
constexpr int32_t brokenBridgeOverlayA = 56;
constexpr int32_t brokenBridgeOverlayB = 58;
constexpr int32_t sinkingTerrain = 43;
// A wall, bridge or forest edge a derailed car strikes.
constexpr int32_t wallOverlay = 62;
// Below this much damage a car never derails by chance.
constexpr float chanceDamage = 10.0f;
constexpr int32_t mineCause = -2;
constexpr int32_t mineHitKind = 3;
constexpr float degreesToRadians = 0.0174532925f;
// Drag: a roll below |speed| x this drags a neighbour off the track.
constexpr float dragPerSpeed = 5.0f;

} // namespace

// A virtual call made here cannot reach an override in a derived class, so such a class has to
// release its own members.
TrainCar::~TrainCar() { TrainCar::destroy(); }

// A failed set-up returns at once and leaves what was already allocated, such as the name, for
// destroy() to free.
int32_t TrainCar::init(ObjectType* objectType) {
  int32_t result = GameObject::init(objectType);
  if (result != 0)
    return result;
  objectClass = TrainCarClass;
  // carType() later casts the type without a check, so an object type of another class has to be
  // refused here.
  auto* carData = dynamic_cast<TrainCarType*>(objectType);
  if (carData == nullptr)
    return trainCarNoAppearanceType;
  name = new (std::nothrow) char[nameLimit + 1];
  // Running out of memory for the name is no error: it stays null and set-up goes on.
  if (name != nullptr)
    cLoadString(languageOffset + carData->Name, name, nameLimit + 1);
  // `damage` starts at the type's strength and counts down with each hit, while damageTaken counts
  // up from 0.
  damage = static_cast<float>(carData->Damage);
  setTonnage(carData->TonnageClass);
  collisionFlag = 1;
  derailing = 0;
  const auto appearanceId = static_cast<uint32_t>(carData->Appearance);
  AppearanceType* look = appearanceTypeList.getAppearance(appearanceId, 0);
  if (look == nullptr)
    return trainCarNoAppearanceType;
  // From here on a failure before the sprite takes over `look` has to hand it back to the list.
  if (appearanceKindOf(appearanceId) != vehicleSpriteKind) {
    appearanceTypeList.removeAppearance(look);
    return trainCarBadAppearanceClass;
  }
  appearance = new GVAppearance;
  if (appearance == nullptr) {
    appearanceTypeList.removeAppearance(look);
    return trainCarNoMemory;
  }
  if ((result = appearance->init(look, this)) != 0)
    return result;
  setPotentialContact(1);
  fresh = 1;
  return 0;
}

// Clears the pointers without freeing them, so it is for a new car or one already destroyed.
// `derailing` is reset by the other init.
int32_t TrainCar::init() {
  appearance = nullptr;
  train = nullptr;
  name = nullptr;
  trackSpeed = 0.0f;
  lost = 0;
  damageTaken = 0.0f;
  onTrack = 1;
  fresh = 1;
  return 0;
}

// Leaving with removeOnly set keeps the cars ahead and behind together as one train. If this was
// the last car, the train deletes itself in that call.
void TrainCar::destroy() {
  // A car that goes while in a train leaves it first.
  if (train != nullptr)
    train->RemoveCar(this, 1);
  train = nullptr;
  delete appearance;
  appearance = nullptr;
  delete[] name;
  name = nullptr;
}

Appearance* TrainCar::getAppearance() { return appearance; }

float TrainCar::GetMaxAccel() const { return type != nullptr ? carType()->Acceleration : 0.0f; }
float TrainCar::GetMaxDecel() const { return type != nullptr ? carType()->Deceleration : 0.0f; }
// A car without a type answers 0, and as the train takes the smallest top speed, it holds the
// whole train at 0.
float TrainCar::GetMaxSpeed() const { return type != nullptr ? carType()->TopSpeed : 0.0f; }

int32_t TrainCar::getDamagePoints() const { return type != nullptr ? carType()->Damage : 0; }

int32_t TrainCar::setPartId(int32_t trainNumber, int32_t carNumber) {
  if (trainNumber < 0 || trainNumber > maxTrainNumber || carNumber < 0 || carNumber > maxCarNumber)
    return trainBadPartId;
  // Train 3, car 7 is the base plus 307. The range check keeps the car number within its two
  // digits, so no two cars of different numbers share an id.
  partId = trainPartIdBase + trainNumber * 100 + carNumber;
  return 0;
}

// On false the four outputs must not be used as map indices: they are untouched without a map and
// out of bounds otherwise.
bool TrainCar::mapCell(int32_t& tileRow, int32_t& tileCol, int32_t& cellRow,
                       int32_t& cellCol) const {
  if (GameMap == nullptr)
    return false;
  GameMap->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  return GameMap->inBounds(tileRow, tileCol);
}

// RemoveCar() with 0 swaps `train` for a new one holding this car alone, or leaves it null without
// a manager or memory. The old train may have been freed, so the pointer is read again before
// RecalcInfo().
void TrainCar::splitFromTrain() {
  if (train != nullptr)
    train->RemoveCar(this, 0);
  trackSpeed = 0.0f;
  if (train != nullptr)
    train->RecalcInfo();
}

int32_t TrainCar::update() {
  fresh = 0;
  if (lost == 0 && derailing == 0 && type != nullptr) {
    const int32_t strength = carType()->Damage;
    // Half is taken in whole numbers: a strength of 25 derails from 12 damage on.
    bool derails = damageTaken >= static_cast<float>(strength / 2);
    if (!derails && damageTaken >= chanceDamage)
      derails = static_cast<float>(RandomNumber(100)) >
                damageTaken * 100.0f / static_cast<float>(strength);
    if (derails) {
      damage = 0.0f;
      // The status changes before the destruction and the derailing, so a hit they cause stops at
      // the isDestroyed() test in handleWeaponHit().
      setStatus(destroyedState);
      type->handleDestruction(this, nullptr);
      derail(lastHitAngle);
    }
  }
  int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
  const bool onMap = mapCell(tileRow, tileCol, cellRow, cellCol);
  if (onMap && lost == 0) {
    const int32_t overlay = GameMap->getTile(tileRow, tileCol).getOverlay();
    if (overlay == brokenBridgeOverlayA || overlay == brokenBridgeOverlayB)
      fall();
  }
  // `lost` is tested again because fall() may have set it just above.
  const int32_t visible = onMap && lost == 0 ? onScreen() : 0;
  // Comes before the sprite's update, so a car destroyed by a mine shows its destroyed state in
  // the same frame.
  mineCheck();
  if (appearance != nullptr) {
    appearance->visible = visible;
    if (isDestroyed() != 0)
      appearance->setTypeId(destroyedState);
    appearance->update();
  }
  return 1;
}

// The cell locks have to be cleared here, since Train::Update() skips a derailing car and would
// never release them. The cars behind run on as a train of their own.
void TrainCar::fall() {
  // The car leaves the track once: it is lost, so no later frame finds it on the broken span.
  if (train != nullptr)
    setTrainCellLocks(position, train->rotation, 0);
  lost = 1;
  derailing = 1;
  collisionFlag = 0;
  // No damage and no radius: the blast is for show, unlike the one in mineCheck().
  CreateExplosion(MineExplosion, position, 0.0f, 0.0f);
  setStatus(destroyedState);
  splitFromTrain();
  if (type != nullptr)
    type->handleDestruction(this, nullptr);
}

void TrainCar::derail(float angle) {
  if (derailing != 0 || train == nullptr)
    return;
  setTrainCellLocks(position, train->rotation, 0);
  // Set before a neighbour is dragged: the neighbour may turn to this car in its own derail(),
  // which then returns at once instead of recursing.
  derailing = 1;
  // A fast train drags a neighbour along: the car behind when running forward, else the one
  // in front. A dragged car may drag the next one in turn.
  const bool dragged =
      static_cast<float>(RandomNumber(100)) < std::fabs(train->speed) * dragPerSpeed;
  // Cars are noted, not list entries, because the splits below free entries.
  TrainCar* behind = nullptr;
  TrainCar* ahead = nullptr;
  for (TrainListEntry* entry = train->head; entry != nullptr; entry = entry->next)
    if (entry->car == this) {
      behind = entry->next != nullptr ? entry->next->car : nullptr;
      ahead = entry->prev != nullptr ? entry->prev->car : nullptr;
    }
  if ((trackSpeed > 0.0f || dragged) && behind != nullptr)
    behind->derail(-angle);
  else if ((trackSpeed < 0.0f || dragged) && ahead != nullptr)
    ahead->derail(-angle);
  // Dragging the car ahead may already have put this car into another train, so the split goes by
  // the current `train` member and no earlier copy of it.
  splitFromTrain();

  // Without a hit angle the car turns to either side: a draw of 30 gives 20 degrees, one of 80
  // gives -30. With one it turns a single way, a draw of 30 giving -30; the angle's size plays no
  // part.
  const float turn = (angle == 0.0f ? 50.0f - static_cast<float>(RandomNumber(100))
                                    : -static_cast<float>(RandomNumber(50))) *
                     degreesToRadians;
  const float c = std::cos(turn), s = std::sin(turn);
  // Both horizontal axes turn by the same angle about the third, so the frame stays square with
  // unit axes.
  frame = frame_of_ref(frame.i * c + frame.j * s, frame.j * c - frame.i * s, frame.k);

  int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
  if (mapCell(tileRow, tileCol, cellRow, cellCol)) {
    const _MapTile tile = GameMap->getTile(tileRow, tileCol);
    if (tile.getTileType() == sinkingTerrain) {
      // Sunk: its train (the car alone now) is gone with it.
      if (train != nullptr) {
        // The split left this car alone in the train, so deleting it strands no other car. A local
        // holds the pointer because the train's destructor sets the car's `train` to null.
        Train* own = train;
        if (trainManager != nullptr)
          trainManager->RemoveTrain(own);
        delete own;
      }
      lost = 1;
      collisionFlag = 0;
      // A sunken car makes no explosion and strikes no wall.
      return;
    }
    if (tile.getOverlay() == wallOverlay && !multiplayerClient() && objectList != nullptr) {
      // Both stay -1 if no block is found, which is why the block is tested before the wall is
      // hit.
      int32_t block = -1, vertex = -1;
      getBlockAndVertexNumber(block, vertex);
      auto* wall = dynamic_cast<GameObject*>(
          objectList->findObjectFromPart(staticTargetPartId(block, vertex, 0)));
      if (block >= 0 && wall != nullptr && wall->objectClass == MiscTerrainObjectClass) {
        const float weight = train != nullptr ? train->GetTotalTonnage() : getTonnage();
        _WeaponShotInfo shot;
        // The blow grows with weight: 60 tons give 0.5 + 6 = 6.5 damage. After the split the
        // train's tonnage is that of this car.
        shot.init(nullptr, 0, std::clamp(0.5f + 0.1f * weight, 0.0f, 255.0f), -1, 0.0f);
        wall->handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
      }
    }
  }
  CreateExplosion(MineExplosion, position, 0.0f, 0.0f);
}

// On a client the map and the car are left alone; the server sets the mine off and sends the
// change.
void TrainCar::mineCheck() {
  if (multiplayerClient() || lost != 0)
    return;
  int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
  if (!mapCell(tileRow, tileCol, cellRow, cellCol))
    return;
  // Cars of the second side and neutral ones fear the first side's mines, the rest the
  // second side's; the record names the mine's owner: 0 the Aurel Pact, 1 the Kesh.
  const bool aurelPactMine = alignment == -1 || alignment == 0;
  const int32_t armed = aurelPactMine
                            ? GameMap->getAurelPactMine(tileRow, tileCol, cellRow, cellCol)
                            : GameMap->getKeshMine(tileRow, tileCol, cellRow, cellCol);
  if (armed == 0)
    return;
  const int32_t owner = aurelPactMine ? 0 : 1;
  // Spent before the hit, so nothing the hit sets off can meet the same mine again.
  if (_MapTile* tile = GameMap->tileAt(tileRow, tileCol))
    setTileMineField(*tile, ownMineShift(aurelPactMine ? 1 : -1), mineSpent);
  CreateExplosion(MineExplosion, position, MineSplashDamage, MineSplashRange * worldUnitsPerMeter);
  // The car takes this direct hit in addition to the explosion's splash.
  _WeaponShotInfo shot;
  shot.init(nullptr, mineCause, std::clamp(MineDamage, 0.0f, 255.0f),
            calcHitLocation(nullptr, -1, mineHitKind, 0), 0.0f);
  handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
  // The message carries map-wide cell indices, tile times mapCellDim plus cell.
  if (multiplayerServer())
    sendMineChange(tileRow * mapCellDim + cellRow, tileCol * mapCellDim + cellCol, owner, mineSpent,
                   mineChangeSetOff);
}

int32_t TrainCar::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  // Passed on before the tests below, so a hit that does nothing here is still reported.
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  if (shot->damage <= 0.0f || isDestroyed() != 0)
    return 0;
  // Kept for update(), which may derail the car later from accumulated damage.
  lastHitAngle = shot->entryAngle;
  // With a strength of 100, a hit of 60 leaves `damage` at 40, so the car is not destroyed here,
  // but damageTaken has passed half and the next update() derails it.
  damageTaken += shot->damage;
  damage -= shot->damage;
  if (damage > 0.0f)
    return 0;
  setStatus(destroyedState);
  // Derailing splits the train at the car; a car already off its track is split already.
  derail(static_cast<float>(RandomNumber(10) - 20));
  trackSpeed = 0.0f;
  if (type != nullptr)
    type->handleDestruction(this, nullptr);
  collisionFlag = 0;
  return 0;
}

// The signed angle in degrees, seen from above, from the car's forward direction to the point;
// height is ignored. Facing +x, a point towards +y gives -90 and one towards -y gives 90.
float TrainCar::relFacingTo(vector_3d point, int32_t) {
  vector_3d d(point.x - position.x, point.y - position.y, 0.0f);
  const float length = d.magnitude();
  // A point right at the car leaves d zero instead of dividing by 0; the dot product is then 0 and
  // the answer -90.
  if (length != 0.0f)
    d = d * (1.0f / length);
  const vector_3d facing = trackForward(frame);
  const float angle = static_cast<float>(frame_of_ref::my_acos(facing | d)) * 57.29578f;
  const vector_3d across = facing & d;
  return across.z >= 0.0f ? -angle : angle;
}

vector_3d TrainCar::relativePosition(float angle, float distance, uint32_t flags) {
  if (onTrack == 0)
    return vector_3d(-999999.0f, -999999.0f, -999999.0f);
  if ((flags & 1u) != 0)
    return GameObject::relativePosition(angle, distance, flags);
  // The same 45 degrees as in trackForward(): with angle 0 the axis points backward along the
  // track, and subtracting it below puts the target straight ahead.
  const float turn = (angle + 45.0f) * degreesToRadians;
  const vector_3d axis = frame.j * std::cos(turn) - frame.i * std::sin(turn);
  const vector_3d target = position - axis * (distance * worldUnitsPerMeter);
  vector_3d answer;
  if (GameMap == nullptr || !walkToPassable(position, target, flags, answer))
    return vector_3d(position.x, position.y, 0.0f);
  // The walk settles only the place on the map; the height is taken from the terrain there. The
  // fallback above returns the car's own place at height 0.
  answer.z = GameMap->getTerrainElevation(answer);
  return answer;
}
