#pragma once
// One pulse-weapon bolt in flight: a pointed shape of two quads in its side's colours that
// flies from the firing object's weapon mount to the target (or a ground point), then lands
// its one hit, makes its impact effect and, at a ground point, a crater and any armed mine.
// Owner and target are watched, so a unit that leaves mid-flight reads as gone: a bolt whose
// target is gone lands no hit.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/ObjectWatchers.h"
#include "world/WeaponChunks.h"

class Appearance;
class ProjectileLaserType;

// Instance creation: no appearance type of the type's id, one not of the arm class, no
// memory for the appearance.
inline constexpr int32_t boltNoAppearanceType = -45;
inline constexpr int32_t boltWrongAppearance = -56;
inline constexpr int32_t boltNoAppearanceMemory = -46;

// Sets off an armed mine at a ground point: the battlefield's shared mine helper, reached
// through this pointer so tests can watch the call. Null: no mines.
extern int32_t (*boltMineAtPoint)(const vector_3d& point);

class ProjectileLaser : public BigGameObject {
public:
  ProjectileLaser() { objectClass = ProjectileLaserClass; }
  ~ProjectileLaser() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override { return 0; }
  void destroy() override;
  uint32_t kill() override { return 0; }
  int32_t update() override;
  void render() override;
  frame_of_ref getFrame() override { return frame; }
  void setFrame(const frame_of_ref& value) override { frame = value; }
  virtual Appearance* getAppearancePtr() { return nullptr; }

  void connect(GameObject* owner, vector_3d point, _WeaponShotInfo* shot, int32_t hotSpot);
  void setOwner(GameObject* owner) { ownerWatch.setWatcher(owner); }
  void setTarget(GameObject* target) { targetWatch.setWatcher(target); }
  void setTargetPosition(const vector_3d& point);
  GameObject* getOwner() const;
  GameObject* getTarget() const;
  ProjectileLaserType* boltType() const;
  int32_t isVisible();
  bool hidden() const { return interfaceFlag != 0; }

  int32_t started = 1;
  BaseObjectWatcher ownerWatch;
  int32_t ownerHotSpot = 0;
  BaseObjectWatcher targetWatch;
  int32_t impactHotSpot = 0;
  vector_3d* targetPosition = nullptr;
  float closestDistance = 0.0f;
  Appearance* appearance = nullptr;
  _WeaponShotInfo shot;
  vector_3d head;
  vector_3d bulgeA;
  vector_3d bulgeB;
  vector_3d tail;
  vector_3d bulgeCentre;
  GameObject* smoke = nullptr;
  frame_of_ref frame;
  GameObject* light = nullptr;
  int32_t appearanceFrame = -150;

private:
  void firstUpdate();
  void arrive();
};
