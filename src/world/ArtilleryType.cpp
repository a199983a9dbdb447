// The support strike's type: its countdown sprite (a shape file held in the sprite manager's
// shape memory), its timing, damage, sensor and explosions; and the damage a strike deals to
// what its impact touches.

#include <cmath>
#include <cstdio>

#include "core/File.h"
#include "core/FullPathFileName.h"
#include "core/VarEzaFile.h"
#include "render/RenderFolders.h"
#include "render/SpriteManager.h"
#include "world/Artillery.h"
#include "world/Explosion.h"
#include "world/StructureObjectTypes.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// The master component id of a strike's hits: no weapon of a unit.
constexpr int32_t strikeMasterId = -3;
// Hit tables of a unit's hit locations: the whole body, and the body without the head (far
// enough from the impact that the head is spared).
constexpr int32_t nearHitTable = 2;
constexpr int32_t farHitTable = 4;

bool finiteIn(float value, float low, float high) {
  return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

ObjectType* makeArtilleryType() { return new ArtilleryType; }

int32_t ArtilleryType::init(File* package, uint32_t size) {
  VarEzaFile text;
  int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t ArtilleryType::readBlocks(VarEzaFile* file) {
  int32_t result = file->seekBlock("Artillery");
  if (result != 0)
    return result;
  if ((result = file->readIdString("ArtillerySpriteName", ArtillerySpriteName,
                                   sizeof ArtillerySpriteName)) != 0 ||
      (result = file->readIdULong("FrameCount", FrameCount)) != 0 ||
      (result = file->readIdULong("StartFrame", StartFrame)) != 0 ||
      (result = file->readIdFloat("FrameRate", FrameRate)) != 0 ||
      (result = file->readIdFloat("NominalTimeToImpact", NominalTimeToImpact)) != 0)
    return result;
  if (file->readIdFloat("NominalTimeToLaunch", NominalTimeToLaunch) != 0)
    NominalTimeToLaunch = NominalTimeToImpact - 10.0f;
  if ((result = file->readIdFloat("NominalDamage", NominalDamage)) != 0 ||
      (result = file->readIdFloat("NominalMajorRange", NominalMajorRange)) != 0 ||
      (result = file->readIdFloat("NominalMajorHits", NominalMajorHits)) != 0 ||
      (result = file->readIdFloat("NominalMinorRange", NominalMinorRange)) != 0 ||
      (result = file->readIdFloat("NominalMinorHits", NominalMinorHits)) != 0 ||
      (result = file->readIdFloat("NominalSensorTime", NominalSensorTime)) != 0 ||
      (result = file->readIdFloat("NominalSensorRange", NominalSensorRange)) != 0 ||
      (result = file->readIdFloat("fontScale", fontScale)) != 0 ||
      (result = file->readIdFloat("fontXOffset", fontXOffset)) != 0 ||
      (result = file->readIdFloat("fontYOffset", fontYOffset)) != 0 ||
      (result = file->readIdULong("fontColor", fontColor)) != 0)
    return result;
  // The animation wraps by the frame count; a hit carries at most 255 points of damage.
  if (FrameCount == 0)
    return artilleryTypeNoFrames;
  if (!finiteIn(NominalDamage, 0.0f, 255.0f))
    return artilleryTypeBadValue;
  if (NominalDamage != 0.0f && (result = readExplosions(file)) != 0)
    return result;
  if ((result = readShape()) != 0)
    return result;
  return ObjectType::init(file);
}

int32_t ArtilleryType::readExplosions(VarEzaFile* file) {
  int32_t result = file->readIdLong("NumExplosions", NumExplosions);
  if (result != 0)
    return result;
  if (NumExplosions < 0 || NumExplosions > maxArtilleryExplosions)
    return artilleryTypeBadValue;
  const auto count = static_cast<size_t>(NumExplosions);
  ExplosionDelay.assign(count, 0.0f);
  ExplosionOffsetX.assign(count, 0.0f);
  ExplosionOffsetY.assign(count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    char key[40];
    std::snprintf(key, sizeof key, "ExplosionDelay%zu", i);
    if ((result = file->readIdFloat(key, ExplosionDelay[i])) != 0)
      return result;
    std::snprintf(key, sizeof key, "ExplosionOffsetX%zu", i);
    if ((result = file->readIdFloat(key, ExplosionOffsetX[i])) != 0)
      return result;
    std::snprintf(key, sizeof key, "ExplosionOffsetY%zu", i);
    if ((result = file->readIdFloat(key, ExplosionOffsetY[i])) != 0)
      return result;
  }
  if ((result = file->readIdLong("ExplosionsPerExplosion", ExplosionsPerExplosion)) != 0 ||
      (result = file->readIdLong("ExplosionRandomOffsetX", ExplosionRandomOffsetX)) != 0 ||
      (result = file->readIdLong("ExplosionRandomOffsetY", ExplosionRandomOffsetY)) != 0)
    return result;
  if (ExplosionsPerExplosion < 0 || ExplosionsPerExplosion > maxExplosionsPerExplosion)
    return artilleryTypeBadValue;
  if (file->readIdLong("MinArtilleryHeadRange", MinArtilleryHeadRange) != 0)
    MinArtilleryHeadRange = 5;
  return 0;
}

int32_t ArtilleryType::readShape() {
  if (ArtillerySpriteName[0] == '\0')
    return 0; // a strike drawn only by its countdown
  FullPathFileName path;
  if (path.init(spriteFolder.c_str(), ArtillerySpriteName, ".shp") != 0)
    return artilleryTypeNoShapeMemory;
  File file;
  int32_t result = file.open(path);
  if (result != 0)
    return result;
  const int32_t length = file.getLength();
  if (length <= 0)
    return artilleryTypeNoFrames;
  // A run without a sprite system (a headless tool) draws nothing: the type goes without.
  if (spriteManager == nullptr)
    return 0;
  void* block = spriteManager->mallocShapeRAM(static_cast<uint32_t>(length));
  if (block == nullptr) {
    // Shapes not drawn lately make room; one more try.
    spriteManager->dumpLRU(static_cast<uint32_t>(length));
    block = spriteManager->mallocShapeRAM(static_cast<uint32_t>(length));
  }
  if (block == nullptr)
    return artilleryTypeNoShapeMemory;
  shape = static_cast<uint8_t*>(block);
  shapeLength = static_cast<uint32_t>(length);
  if (file.read(shape, length) != length)
    return artilleryTypeNoFrames;
  return 0;
}

void ArtilleryType::destroy() {
  if (shape != nullptr && spriteManager != nullptr)
    spriteManager->freeShapeRAM(shape);
  shape = nullptr;
  shapeLength = 0;
  ExplosionDelay.clear();
  ExplosionOffsetX.clear();
  ExplosionOffsetY.clear();
}

BaseObject* ArtilleryType::createInstance() { return makeInstance<Artillery>(); }

int32_t ArtilleryType::handleCollision(GameObject* strike, GameObject* other) {
  auto* own = dynamic_cast<Artillery*>(strike);
  if (own == nullptr || other == nullptr || own->impacted == 0 || multiplayerClient())
    return 0;
  const float dx = other->position.x - strike->position.x;
  const float dy = other->position.y - strike->position.y;
  const float distance = std::sqrt(dx * dx + dy * dy) * metersPerWorldUnit;
  if (other->objectClass == TurretClass || other->objectClass == GateClass) {
    // A big structure is reached when the major range reaches past its little extent.
    const float extent = (littleExtentOf != nullptr ? littleExtentOf(other) : defaultLittleExtent) *
                         metersPerWorldUnit;
    if (distance > extent && distance - extent > NominalMajorRange)
      return 0;
  }
  const float hits = distance <= NominalMajorRange ? NominalMajorHits : NominalMinorHits;
  const bool unit = isUnitClass(other->objectClass);
  const int32_t table =
      distance > static_cast<float>(MinArtilleryHeadRange) ? farHitTable : nearHitTable;
  const int32_t networkFlag = multiplayerGame() ? 1 : 0;
  // A part of a hit counts as a whole one; a count that is no number gives none.
  const int32_t count = std::isfinite(hits) && hits > 0.0f
                            ? static_cast<int32_t>(std::ceil(std::fmin(hits, 1000.0f)))
                            : 0;
  for (int32_t n = 0; n < count; ++n) {
    _WeaponShotInfo shot;
    shot.init(nullptr, strikeMasterId, NominalDamage, 0, 0.0f);
    if (unit) {
      shot.hitLocation = other->calcHitLocation(strike, -1, table, 0);
      shot.setEntryAngle(other->relFacingTo(strike->position, 0));
    }
    other->handleWeaponHit(&shot, networkFlag);
  }
  return 0;
}
