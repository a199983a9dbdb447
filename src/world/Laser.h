#pragma once
// One energy-weapon shot on screen: a beam through its colour stages, or a particle-cannon
// effect through its shape's frames, from the firing object's weapon mount to the target (or
// a ground point). The hit the firing unit computed lands when the beam's last stage ends or
// at the effect's hit frame, and at the latest when the shot ends. Owner and target are
// watched, so a shooter or target that is destroyed mid-shot reads as gone.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectWatchers.h"
#include "world/WeaponChunks.h"

class LaserType;

class Laser : public BigGameObject {
public:
  Laser() { objectClass = LaserClass; }
  ~Laser() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override { return 0; }
  int32_t update() override;
  void render() override;

  // Aims at a ground point; with a shot, its values are copied.
  void connect(GameObject* owner, vector_3d point, _WeaponShotInfo* shot, int32_t hotSpot);
  void setOwner(GameObject* owner) { ownerWatch.setWatcher(owner); }
  void setTarget(GameObject* target) { targetWatch.setWatcher(target); }
  void setTargetPosition(const vector_3d& point);
  GameObject* getOwner() const;
  GameObject* getTarget() const;
  LaserType* laserType() const;

  uint8_t stage = 255;
  float stageTimeLeft = 0.0f;
  int32_t coolColour = 0;
  int32_t hotColour = 0;
  BaseObjectWatcher ownerWatch;
  int32_t ownerHotSpot = 0;
  BaseObjectWatcher targetWatch;
  int32_t targetHotSpot = 0;
  vector_3d* targetPosition = nullptr;
  _WeaponShotInfo shot;
  int32_t effectMade = 0;
  int32_t pbcFrame = 0;
  float pbcFrameTimer = 0.0f;
  int32_t firstUpdate = 1;
  int32_t hitApplied = 0;
  // The F or E set chosen when the current stage was loaded (0 F, 1 E).
  int32_t stageSet = 1;

  // Applies the hit once when there is a target: only a machine that decides hits changes
  // the target (a multiplayer server passes the network flag 1).
  void applyHit();

private:
  int32_t updatePBC();
  int32_t updateBeam();
  void loadStage(uint8_t s);
  // The far end's effect, made once (a failed creation is not tried again).
  void makeFarEffect();
  void clearShot();
};

// The shared effect buffer's size, fixed by the first effect drawn (0 x 0 before).
uint32_t laserEffectWidth();
uint32_t laserEffectHeight();
// Forgets the shared effect buffer's size (a new mission, or a test).
void resetLaserEffectBuffer();
