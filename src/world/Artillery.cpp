// A strike's life: the countdown with its animation and warning sound, the impact, and then
// its explosions over time, its shrinking sensor or its camera drone.

#include <cmath>
#include <cstdio>

#include "core/Random.h"
#include "render/RenderHooks.h"
#include "world/Artillery.h"
#include "world/EffectObjectTypes.h"
#include "world/ObjectMap.h"
#include "world/ObjectQueue.h"
#include "world/SensorSystem.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/WorldState.h"

// Runs a strike from its setup to its end, one frame per call of update. The first update fills in
// the type's timings and, for a type with a sensor range, takes a sensor from the sensor system;
// later ones count timeToImpact down through zero into negative values. The type's NominalDamage
// and NominalSensorTime choose what the impact does, and impacted makes it happen once. update
// returns 1 while the strike goes on and 0 when it is over. NumCameraDrones is shared by the
// strikes and numbers their drones.
int32_t NumCameraDrones = 0;

namespace {

// The second side's strike types sound their own warning, earlier.
bool keshStrikeType(int32_t typeId) { return typeId == 507 || typeId == 508 || typeId == 509; }

// Seconds between the sensor's scans.
constexpr float strikeScanInterval = 0.5f;

} // namespace

// An earlier destroy does no harm here: it leaves the sensor null and the list empty, so a second
// pass frees nothing twice.
Artillery::~Artillery() { Artillery::destroy(); }

int32_t Artillery::init(ObjectType* newType) {
  GameObject::init(newType);
  objectClass = ArtilleryClass;
  setExists(1);
  impacted = 0;
  timeToImpact = -1.0f;
  auto* own = dynamic_cast<ArtilleryType*>(newType);
  // The type reads its explosion arrays only when it has damage, so the flags are sized only then
  // and match those arrays index for index.
  if (own != nullptr && own->NominalDamage != 0.0f)
    explosionDone.assign(static_cast<size_t>(own->NumExplosions), 0);
  return init();
}

int32_t Artillery::init() {
  creationTime = scenarioTime;
  return 0;
}

void Artillery::destroy() {
  if (sensor != nullptr) {
    sensor->disable();
    if (sensorSystemManager != nullptr)
      sensorSystemManager->freeSensor(sensor);
    sensor = nullptr;
  }
  explosionDone.clear();
}

int32_t Artillery::handleEvent(ObjectEvent* event) { return handleStructureEvent(this, event); }

void Artillery::setSensorData(Team* sensorTeam, float time, float range) {
  if (time != -1.0f)
    sensorTimeLeft = time;
  if (range != -1.0f)
    sensorRange = range;
  if (sensor == nullptr)
    return;
  sensor->setOwner(this);
  sensor->setTeam(sensorTeam);
  sensor->setRange(range);
  sensor->scanInterval = strikeScanInterval;
}

bool Artillery::setOffDueExplosions() {
  ArtilleryType* own = artilleryType();
  // Called only once timeToImpact is 0 or less, so its absolute value is the time since the
  // impact.
  const float sinceImpact = std::fabs(timeToImpact);
  bool allDone = true;
  for (size_t i = 0; i < explosionDone.size(); ++i) {
    if (explosionDone[i] != 0)
      continue;
    // The delay must be strictly passed: at -0.03 a delay of 0 goes off and one of 0.5 waits,
    // while at exactly 0 even a delay of 0 waits for the next frame.
    if (!(own->ExplosionDelay[i] < sinceImpact)) {
      allDone = false;
      continue;
    }
    for (int32_t n = 0; n < own->ExplosionsPerExplosion; ++n) {
      float rx = static_cast<float>(RandomNumber(own->ExplosionRandomOffsetX));
      if (RandomNumber(2) != 0)
        rx = -rx;
      float ry = static_cast<float>(RandomNumber(own->ExplosionRandomOffsetY));
      if (RandomNumber(2) != 0)
        ry = -ry;
      own->createExplosion(vector_3d(position.x + own->ExplosionOffsetX[i] + rx,
                                     position.y + own->ExplosionOffsetY[i] + ry, position.z),
                           0.0f, 0.0f);
    }
    explosionDone[i] = 1;
  }
  return allDone;
}

void Artillery::launchCameraDrone() {
  if (NumCameraDrones >= maxCameraDrones) {
    std::fprintf(stderr, "Artillery.update: no camera drone past the mission's %d\n",
                 maxCameraDrones);
    return;
  }
  GameObject* drone = createGameObject(cameraDroneTypeId);
  if (drone == nullptr)
    return;
  // Part ids follow the launch count: the third drone gets 525002. A drone that could not be
  // created returns above and uses up no number.
  drone->setPartId(firstCameraDronePart + NumCameraDrones);
  ++NumCameraDrones;
  drone->setPosition(position);
  drone->setAlignment(alignment);
  if (GameObjectMap != nullptr)
    GameObjectMap->addObject(drone);
  if (objectList != nullptr && objectList->first() != nullptr)
    objectList->first()->append(drone);
  cameraDroneLaunched(drone);
}

int32_t Artillery::update() {
  ArtilleryType* own = artilleryType();
  if (own == nullptr)
    return 0;
  const float frame = frameSeconds();
  if (firstUpdate != 0) {
    firstUpdate = 0;
    // A time set by the caller before the first update is kept; only -1 takes the type's.
    if (timeToImpact == -1.0f)
      timeToImpact = own->NominalTimeToImpact;
    collisionFlag = 0;
    sensorTimeLeft = 0.0f;
    sensorPhase = 0;
    sensorRange = own->NominalSensorRange;
    currentFrame = static_cast<int32_t>(own->StartFrame);
    timeToLaunch = own->NominalTimeToLaunch;
    if (own->NominalSensorRange != 0.0f && sensorSystemManager != nullptr &&
        (sensor = sensorSystemManager->newSensor()) != nullptr) {
      Team* side = alignment == -1 ? keshTeam : alignment == 1 ? aurelPactTeam : nullptr;
      setSensorData(side, -1.0f, -1.0f);
    }
  }

  // The animation: whole frames since the start at the type's rate.
  frameClock += frame;
  // Counting from the total clock keeps fractions of a frame from being lost. At rate 10 and clock
  // 0.37, 3 whole frames have passed; with 2 counted, the animation moves on by 1.
  const double whole = std::floor(static_cast<double>(frameClock) * own->FrameRate);
  if (std::isfinite(whole) && whole > static_cast<double>(framesCounted) && whole < 1e15) {
    const auto counted = static_cast<int64_t>(whole);
    const int64_t advanced = currentFrame + (counted - framesCounted);
    framesCounted = counted;
    currentFrame = static_cast<int32_t>(advanced % static_cast<int64_t>(own->FrameCount));
  }

  timeToLaunch -= frame;
  timeToImpact -= frame;
  const bool damaging = own->NominalDamage != 0.0f;

  // After the impact frame: the damage pass is over; the explosions go off as they fall due,
  // and the strike ends once every one has gone off.
  if (damaging && impacted != 0) {
    // The flag set at the impact is cleared on the next update, so the damage pass runs for one
    // frame only.
    collisionFlag = 0;
    if (setOffDueExplosions())
      return 0;
  }

  if (damaging && soundPlayed == 0 && timeToImpact <= 5.0f &&
      worldHooks.playDigitalSample != nullptr) {
    // soundPlayed is set only when the sample starts, so it plays once: below 4 seconds for the
    // second side's types, below 2 for the others.
    if (keshStrikeType(own->typeId)) {
      if (timeToImpact < 4.0f) {
        soundPlayed = 1;
        playDigitalSample(keshStrikeWarningSound, 1, this, 0, 0);
      }
    } else if (timeToImpact < 2.0f) {
      soundPlayed = 1;
      playDigitalSample(strikeWarningSound, 1, this, 0, 0);
    }
  }

  // The impact: the first explosions, and the collision pass of this frame deals the damage.
  if (damaging && impacted == 0 && timeToImpact <= 0.0f) {
    setOffDueExplosions();
    // The type's handleCollision ignores a strike that has not impacted, so this must be set
    // before the collision pass.
    impacted = 1;
    collisionFlag = 1;
  }

  if (sensorTimeLeft > 0.0f) {
    // The range falls in proportion to the time left: with 10 seconds, a range of 200 and a frame
    // of 0.5, the first step gives 9.5 / 10 * 200 = 190.
    sensorRange = (sensorTimeLeft - frame) / own->NominalSensorTime * own->NominalSensorRange;
    if (!(sensorRange > 0.0f))
      sensorRange = 0.0f;
    sensorTimeLeft -= frame;
    if (sensor != nullptr)
      sensor->setRange(sensorRange);
    if (sensorTimeLeft <= 0.0f)
      return 0;
  }

  // A strike without damage either starts its sensor time, which shrinks from the next update on,
  // or launches a drone and ends at once, even when no drone could be made.
  if (!damaging && impacted == 0 && timeToImpact <= 0.0f && sensorPhase == 0) {
    impacted = 1;
    if (own->NominalSensorTime > 0.0f) {
      sensorPhase = 1;
      sensorTimeLeft = own->NominalSensorTime;
      return 1;
    }
    launchCameraDrone();
    return 0;
  }
  return 1;
}
