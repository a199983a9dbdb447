#pragma once
// Support strikes: a commander spends one of its strike counters on a map point and a strike
// object of the strike's type counts down to its impact there, drawn as a sprite with a
// countdown. At impact a damage strike sets off its explosions over time, hits what stands
// near it (in the collision pass of the impact frame) and sets off the mines around it; a
// sensor strike reveals the area through a sensor whose range shrinks to nothing; a camera
// strike launches a camera drone.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"
#include "world/BigGameObject.h"
#include "world/ObjectType.h"

class SensorSystem;
class Team;
class VarEzaFile;

// ArtilleryType::init: the shape cannot be held in the sprite manager's shape memory.
inline constexpr int32_t artilleryTypeNoShapeMemory = static_cast<int32_t>(0xDEFD0001u);
// The type's frame count is 0 (the animation wraps by it), or its shape file is empty.
inline constexpr int32_t artilleryTypeNoFrames = static_cast<int32_t>(0xDEFD0005u);
// A damage outside one hit's 0..255, an explosion count outside 0..maxArtilleryExplosions or
// explosions per explosion outside 0..maxExplosionsPerExplosion.
inline constexpr int32_t artilleryTypeBadValue = static_cast<int32_t>(0xDEFD0006u);

inline constexpr int32_t maxArtilleryExplosions = 256;
inline constexpr int32_t maxExplosionsPerExplosion = 64;

// Strike types: 0-3 the first side's small, large, sensor and camera strikes, 4-7 the same of
// the second side.
inline constexpr int32_t strikeTypeCount = 8;
// The object type of each strike type; the camera strike's drone type; the part ids of the
// drones start here and at most this many are launched in a mission.
extern const int32_t strikeObjectTypes[strikeTypeCount];
inline constexpr int32_t cameraDroneTypeId = 517;
inline constexpr int32_t firstCameraDronePart = 525000;
inline constexpr int32_t maxCameraDrones = 1000;

// Sound bites of the countdown's last seconds: the first side's and the second side's.
inline constexpr int32_t strikeWarningSound = 62;
inline constexpr int32_t keshStrikeWarningSound = 63;

// Camera drones launched in the mission; the scenario start sets it to 0.
extern int32_t NumCameraDrones;

// The strike type of a strike object type for a caller of team index 0 or 1 (the same table
// read the other way); -1 for a type that is no strike.
int32_t strikeTypeOf(int32_t objectTypeId, int32_t teamIndex);

// Calls a strike: commander id, strike type (0-7), target position, seconds to impact (below 3:
// the type's own time) and a value kept with the strike. Spends one of the commander's strikes;
// without one left nothing happens. A strike type outside 0-7, an unknown commander or a target
// off the game map is refused (logged): network requests reach here too. The strike made, or
// null.
GameObject* CallArtillery(int32_t commander, int32_t strikeType, vector_3d target, int32_t seconds,
                          int32_t value);

// Sets each commander's strike counts from the scenario's "Commander:%d" block (a missing key
// gives 0; a missing block leaves the counts alone).
void readCommanderStrikes(VarEzaFile* scenario);

class ArtilleryType : public ObjectType {
public:
  ~ArtilleryType() override { destroy(); }
  // Reads "Artillery" then "ObjectType": 0 or a coded error.
  int32_t init(File* package, uint32_t size) override;
  void destroy() override;
  BaseObject* createInstance() override;
  // Hits an object within reach of a strike in its impact frame (where this machine decides
  // hits).
  int32_t handleCollision(GameObject* strike, GameObject* other) override;
  int32_t handleDestruction(GameObject*, GameObject*) override { return 0; }

  // The blocks of an opened settings reader (the shape file is read from the sprite folder).
  int32_t readBlocks(VarEzaFile* file);

  char ArtillerySpriteName[80] = {};
  uint32_t FrameCount = 0;
  uint32_t StartFrame = 0;
  float FrameRate = 0.0f;
  float NominalTimeToImpact = 0.0f;
  float NominalTimeToLaunch = 0.0f;
  float NominalDamage = 0.0f;
  float NominalMajorRange = 0.0f; // metres
  float NominalMajorHits = 0.0f;
  float NominalMinorRange = 0.0f;
  float NominalMinorHits = 0.0f;
  float NominalSensorTime = 0.0f;
  float NominalSensorRange = 0.0f; // metres
  float fontScale = 0.0f;
  float fontXOffset = 0.0f;
  float fontYOffset = 0.0f;
  uint32_t fontColor = 0;
  int32_t NumExplosions = 0;
  std::vector<float> ExplosionDelay;
  std::vector<float> ExplosionOffsetX;
  std::vector<float> ExplosionOffsetY;
  int32_t ExplosionsPerExplosion = 0;
  int32_t ExplosionRandomOffsetX = 0;
  int32_t ExplosionRandomOffsetY = 0;
  int32_t MinArtilleryHeadRange = 5; // metres

  // The whole shape file, in the sprite manager's shape memory; null without a shape.
  uint8_t* shape = nullptr;
  uint32_t shapeLength = 0;

private:
  int32_t readShape();
  int32_t readExplosions(VarEzaFile* file);
};

class Artillery : public BigGameObject {
public:
  Artillery() { objectClass = ArtilleryClass; }
  ~Artillery() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  int32_t update() override;
  void render() override;
  int32_t handleEvent(ObjectEvent* event) override;
  int32_t handleStaticCollision() override;
  int32_t onScreen() override;

  // A time other than -1 becomes the sensor time left, a range other than -1 the sensor
  // range; the sensor works for the strike on the team with the given range, scanning every
  // half second.
  void setSensorData(Team* sensorTeam, float time, float range);
  // The screen box of the current frame (a point without a shape); whether it lies on the
  // camera's window.
  int32_t recalcBounds(Camera* camera);
  void drawSelectBox(uint8_t) {}
  // Whether render draws the strike now (after its first update, with a shape, an enemy's
  // only in its last 4 seconds, nothing after impact unless it is a sensor strike).
  bool drawnNow() const;
  // The countdown as render draws it: minutes and seconds of the whole seconds to the impact.
  const char* countdownText();
  ArtilleryType* artilleryType() const { return static_cast<ArtilleryType*>(type); }

  int32_t firstUpdate = 1;
  int32_t currentFrame = 0;
  float frameClock = 0.0f;
  int64_t framesCounted = 0;
  char countdown[16] = {};
  float timeToImpact = -1.0f; // -1 stands for the type's NominalTimeToImpact
  float timeToLaunch = -1.0f;
  float sensorRange = 0.0f; // metres
  float sensorTimeLeft = 0.0f;
  SensorSystem* sensor = nullptr;
  float creationTime = 0.0f;
  int32_t impacted = 0;
  int32_t sensorPhase = 0;
  int32_t soundPlayed = 0;
  int32_t callValue = 0;
  std::vector<int32_t> explosionDone;
  float boundsLeft = 0.0f, boundsTop = 0.0f, boundsRight = 0.0f, boundsBottom = 0.0f;

private:
  // Sets off the explosions whose delay has passed; true once all have gone off.
  bool setOffDueExplosions();
  // The camera drone of a camera strike; nothing past the mission's last drone.
  void launchCameraDrone();
  // Sets off the armed mines of both sides on the 3 x 3 tiles around the strike.
  void setOffMinesAround();
};
