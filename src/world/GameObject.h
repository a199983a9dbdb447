#pragma once
// The whole interface of a battlefield object, nearly all of it with answers that do nothing
// (a predicate is false, a setter ignores its value), and the fields every object has: its
// shared type, its position in world units, its status and its side. Distances are answered
// in metres, angles in degrees.

#include "render/AppearanceOwner.h"
#include "world/BaseObject.h"

class File;
class Team;
class Pilot;
class Camera;
struct _ObjectPosition;
struct _PotentialContact;
struct _WeaponShotInfo;
struct SalvageItem;

// Every object can own a sprite: it answers what the sprite reads of it.
class GameObject : public BaseObject, public AppearanceOwner {
public:
  GameObject() { objectClass = GameObjectClass; }
  ~GameObject() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  ObjectType* getObjectType() override { return type; }
  vector_3d getPositionFromHS(uint32_t) override { return position; }
  void getBlockAndVertexNumber(int32_t& block, int32_t& vertex) override;

  virtual int32_t init(VarEzaFile*) { return 0; }
  virtual int32_t onScreen() { return 0; }
  virtual int32_t calcHitLocation(GameObject*, int32_t, int32_t, int32_t) { return -1; }
  virtual int32_t reduceAntiMissileAmmo(int32_t) { return 0; }
  virtual int32_t fireAntiMissileSystem(int32_t missiles, int32_t& stopped) {
    stopped = 0;
    return missiles;
  }
  virtual int32_t handleWeaponHit(_WeaponShotInfo*, int32_t) { return 0; }
  virtual int32_t setControl(uint32_t, uint32_t, int32_t) { return 0; }
  virtual void killFireObject() {}
  // A fire touching the object (or the network) sets it alight for that many seconds.
  virtual void lightOnFire(float) {}
  virtual Team* getTeam() { return nullptr; }
  virtual vector_3d getPosition() { return position; }
  virtual vector_3d relativePosition(float angle, float distance, uint32_t flags);
  virtual void setPosition(const vector_3d& newPosition) { position = newPosition; }
  virtual void setTerrainPosition(vector_2d&, vector_2d&) {}
  // The damage that destroys the object, as its type gives it ("DmgLevel"); 0 without one.
  // A map record that marks a structure destroyed sets its damage to this.
  virtual float getDamageLevel() { return 0.0f; }
  // A building's ground tile variant (0-15), from its map record.
  virtual void setTileIndex(int32_t) {}
  virtual int32_t isPotentialContact() { return 0; }
  virtual void setPotentialContact(int32_t) {}
  virtual _PotentialContact* getPotentialContact() { return nullptr; }
  virtual void updateContactStatus(Team*) {}
  virtual void incContactCount(int32_t) {}
  virtual void setContactTagged(int32_t, int32_t) {}
  virtual int32_t getContactTagged(int32_t) { return 0; }
  virtual int32_t getContactType(int32_t) { return 0; }
  virtual int32_t getContactType(int32_t, int32_t&) { return 0; }
  virtual vector_3d getVelocity() { return vector_3d(); }
  virtual vector_2d getScreenPos(int32_t) { return vector_2d(); }
  virtual void setVelocity(const vector_3d&) {}
  virtual frame_of_ref getFrame() { return NULL_frame_of_ref; }
  virtual void setFrame(const frame_of_ref&) {}
  virtual int32_t isCrippled() { return 0; }
  virtual int32_t isDisabled() { return status == 1 || status == 2; }
  virtual int32_t isDestroyed() { return status == 2; }
  virtual float getDamage() { return 0.0f; }
  virtual void setDamage(float) {}
  virtual void setAlignment(int32_t value) { alignment = value; }
  virtual void setCommanderId(int32_t) {}
  virtual int32_t getCommanderId() { return -1; }
  virtual int32_t write(File*) { return 0; }
  virtual float distanceFrom(const vector_3d& point);
  virtual int32_t lineOfSight(GameObject* target);
  virtual int32_t lineOfSight(vector_3d point);
  virtual int32_t lineOfFire(GameObject* target);
  virtual float relFacingTo(vector_3d point, int32_t unused);
  virtual float relViewFacingTo(vector_3d point) { return relFacingTo(point, -1); }
  virtual void openStatusWindow(int32_t, int32_t, int32_t, int32_t) {}
  virtual void closeStatusWindow() {}
  virtual int32_t getMoveState() { return 0; }
  virtual void setSelected(int32_t value) { selected = value; }
  virtual void orderWithdraw() {}
  virtual int32_t isWithdrawing() { return 0; }
  virtual float getExtentRadius();
  virtual void setExtentRadius(float radius);
  virtual Pilot* getPilot() { return nullptr; }
  virtual int32_t isBuilding() { return 0; }
  // The name a structure shows the player (buildings, tree buildings, turrets, gates); null for
  // everything else.
  virtual const char* getStructureName() { return nullptr; }
  virtual int32_t getVornClass() { return 0; }
  virtual int32_t inTransport() { return 0; }
  virtual int32_t isCaptureable() { return 0; }
  virtual int32_t isPrison() { return 0; }
  virtual int32_t getAwake() { return 1; }
  virtual int32_t getExists() { return 1; }
  virtual int32_t getExistsAndAwake() { return 1; }
  virtual void setUseMe(int32_t) {}
  virtual void setExists(int32_t) {}
  virtual void setCaptured() {}
  virtual void clearCaptured() {}
  virtual int32_t isCaptured() { return 0; }
  virtual void setTonnage(float) {}
  virtual float getTonnage() { return 0.0f; }
  virtual void setHeat(float) {}
  virtual float getHeat() { return 0.0f; }
  virtual void setCollisionFreeFrom(GameObject*) {}
  virtual GameObject* getCollisionFreeFrom() { return nullptr; }
  virtual void setCollisionFreeTime(float) {}
  virtual float getCollisionFreeTime() { return 0.0f; }
  virtual void setObjPosition(_ObjectPosition*) {}
  virtual _ObjectPosition* getObjPosition() { return nullptr; }
  virtual void damageObject(float) {}
  virtual int32_t getAlignment() { return alignment; }
  virtual void setExplDmg(float) {}
  virtual void setExplRad(float) {}
  virtual float getExplDmg() { return 0.0f; }
  virtual void setSalvage(SalvageItem*) {}
  virtual SalvageItem* getSalvage() { return nullptr; }
  virtual int32_t getWindowsVisible() { return 0; }
  virtual int32_t isRevealed() { return 0; }
  virtual GameObject* getCaptureBlocker(int32_t side);
  virtual void clearLineOfFire();
  virtual void restoreLineOfFire();
  virtual int32_t getCurCV() { return 0; }
  virtual int32_t getMaxCV() { return 0; }
  virtual void setCurCV(int32_t) {}
  virtual int32_t isMarine() { return 0; }
  virtual float getRefitPoints() { return 0.0f; }
  virtual void burnRefitPoints(float) {}
  virtual void incrementAttackers() {}
  virtual void decrementAttackers() {}
  virtual int32_t getNumAttackers() { return 0; }

  // What the sprite reads, through the object's own operations.
  vector_3d getPosition() const override { return self()->getPosition(); }
  frame_of_ref getFrame() const override { return self()->getFrame(); }
  vector_2d getScreenPosition() const override { return self()->getScreenPos(0); }
  int32_t getObjectClass() const override { return objectClass; }
  int32_t getStatus() const override { return status; }
  void setStatus(int32_t value) override { status = value; }
  int32_t getSelected() const override { return selected; }
  int32_t getAlignment() const override { return alignment; }
  bool isCaptured() const override { return self()->isCaptured() != 0; }
  bool isDisabled() const override { return self()->isDisabled() != 0; }
  bool isDestroyed() const override { return self()->isDestroyed() != 0; }
  int32_t getNumAttackers() const override { return self()->getNumAttackers(); }

  ObjectType* type = nullptr;
  vector_3d position;
  int32_t collisionFlag = 0;
  int32_t selected = 0;
  int32_t interfaceFlag = 0; // the second interface flag (event codes 30 and 31)
  int32_t status = 0;        // 0 normal, 1 disabled, 2 destroyed; units use more
  int32_t alignment = 0;

private:
  // The sprite's questions are const; the object's operations that answer them are not.
  GameObject* self() const { return const_cast<GameObject*>(this); }
};

// The fixed facing of an object that has no facing of its own: the Y axis turned 45 degrees
// about Z and negated.
vector_3d defaultFacing();
