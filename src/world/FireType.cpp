// The fire type class: its blocks, the spreading of a flaring fire to what it touches, and the
// game-system "Fire" values with the fire table they size.

#include <cmath>
#include <cstdio>

#include "core/Random.h"
#include "core/VarEzaFile.h"
#include "world/Fire.h"
#include "world/StructureObjectTypes.h"
#include "world/WorldState.h"

int32_t maxFiresBurning = 1;
int32_t somethingOnFire = 0;
int32_t currentFireIndex = 0;

namespace {

// A flaring fire sets what it touches alight on this percentile roll.
constexpr int32_t spreadChance = 10;
// Seconds trees, forest edges, walls and tree buildings burn when a fire spreads to them.
constexpr float spreadSeconds = 15.0f;
constexpr float defaultMaxFireBurnTime = 5.0f;

// A per-flame key ("FireDelay%d" with the flame's number); missing keys keep the value.
template <typename T, typename Reader>
void readFlameKey(VarEzaFile* file, const char* pattern, int32_t flame, T& value, Reader read) {
  char name[40];
  std::snprintf(name, sizeof name, pattern, flame);
  if ((file->*read)(name, value) != 0)
    value = T{};
}

// Whole seconds for the network record; burn times beyond its range are held at its ends.
int32_t wholeSeconds(float seconds) {
  if (!(seconds > 0.0f))
    return 0;
  if (seconds >= 2147483520.0f)
    return 2147483647;
  return static_cast<int32_t>(seconds);
}

} // namespace

int32_t FireType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t FireType::readBlocks(VarEzaFile* file) {
  FireType::destroy();
  int32_t result = file->seekBlock("FireData");
  if (result != 0)
    return result;
  if ((result = file->readIdULong("DmgLevel", DmgLevel)) != 0 ||
      (result = file->readIdULong("SoundEffectId", SoundEffectId)) != 0 ||
      (result = file->readIdULong("startLoopFrame", startLoopFrame)) != 0 ||
      (result = file->readIdULong("numLoops", numLoops)) != 0 ||
      (result = file->readIdULong("endLoopFrame", endLoopFrame)) != 0)
    return result;
  // An unsigned key whose all-ones value is "none"; a signed one is taken as well.
  uint32_t light = 0;
  if (file->readIdULong("LightObjectId", light) == 0)
    LightObjectId = static_cast<int32_t>(light);
  else if (file->readIdLong("LightObjectId", LightObjectId) != 0)
    LightObjectId = -1;
  if (file->readIdFloat("maxExtentRadius", maxExtentRadius) != 0)
    maxExtentRadius = 0.0f;
  if (file->readIdFloat("TimeToMaxExtent", TimeToMaxExtent) != 0)
    TimeToMaxExtent = 0.0f;
  if (file->readIdLong("TotalFireShapes", TotalFireShapes) != 0)
    TotalFireShapes = 1;
  // A fire is its flames: none (or a count no table could hold) is no fire type.
  if (TotalFireShapes < 1 || TotalFireShapes > maxFireShapes)
    return fireBadShapeCount;
  const auto n = static_cast<size_t>(TotalFireShapes);
  FireOffsetX = new float[n];
  FireOffsetY = new float[n];
  FireDelay = new float[n];
  FireRandomOffsetX = new int32_t[n];
  FireRandomOffsetY = new int32_t[n];
  FireRandomDelay = new int32_t[n];
  for (int32_t i = 0; i < TotalFireShapes; ++i) {
    readFlameKey(file, "FireOffsetX%d", i, FireOffsetX[i], &VarEzaFile::readIdFloat);
    readFlameKey(file, "FireOffsetY%d", i, FireOffsetY[i], &VarEzaFile::readIdFloat);
    readFlameKey(file, "FireDelay%d", i, FireDelay[i], &VarEzaFile::readIdFloat);
    readFlameKey(file, "FireRandomOffsetX%d", i, FireRandomOffsetX[i], &VarEzaFile::readIdLong);
    readFlameKey(file, "FireRandomOffsetY%d", i, FireRandomOffsetY[i], &VarEzaFile::readIdLong);
    readFlameKey(file, "FireRandomDelay%d", i, FireRandomDelay[i], &VarEzaFile::readIdLong);
  }
  return ObjectType::init(file);
}

void FireType::destroy() {
  delete[] FireOffsetX;
  delete[] FireOffsetY;
  delete[] FireDelay;
  delete[] FireRandomOffsetX;
  delete[] FireRandomOffsetY;
  delete[] FireRandomDelay;
  FireOffsetX = FireOffsetY = FireDelay = nullptr;
  FireRandomOffsetX = FireRandomOffsetY = FireRandomDelay = nullptr;
}

BaseObject* FireType::createInstance() { return makeInstance<Fire>(); }

int32_t FireType::handleCollision(GameObject* fire, GameObject* other) {
  (void)fire;
  // The server (or the single player) decides what catches fire; clients hear of it.
  if (other == nullptr || multiplayerClient() || other->isDestroyed() != 0)
    return 0;
  float seconds = 0.0f;
  switch (other->objectClass) {
  case BuildingClass:
    if (!RollDice(spreadChance))
      return 0;
    seconds = buildingSpreadBurnSeconds(other);
    break;
  case TreeClass:
  case MiscTerrainObjectClass:
  case TreeBuildingClass:
    if (!RollDice(spreadChance))
      return 0;
    seconds = spreadSeconds;
    break;
  default:
    return 0;
  }
  other->lightOnFire(seconds);
  if (multiplayerGame() && worldHooks.addLightOnFireChunk != nullptr)
    worldHooks.addLightOnFireChunk(other, wholeSeconds(seconds));
  return 0;
}

ObjectType* makeFireType() { return new FireType; }

int32_t loadFireGameSystem(VarEzaFile* gameSystem) {
  if (gameSystem == nullptr)
    return fireBadTableSize;
  int32_t result = gameSystem->seekBlock("Fire");
  if (result != 0)
    return result;
  int32_t slots = 0;
  if ((result = gameSystem->readIdLong("MaxFiresBurning", slots)) != 0)
    return result;
  if (slots > maxFireTableSlots)
    return fireBadTableSize;
  float burnTime = defaultMaxFireBurnTime;
  if (gameSystem->readIdFloat("MaxFireBurnTime", burnTime) != 0)
    burnTime = defaultMaxFireBurnTime;
  maxFiresBurning = slots;
  maxFireBurnTime = burnTime;
  return 0;
}

void endFires() {
  // Fires still burning keep no slot of a table that is gone.
  delete[] Fire::maxFiresList;
  Fire::maxFiresList = nullptr;
  Fire::maxFiresListSize = 0;
}
