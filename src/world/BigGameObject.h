#pragma once
// The state most of the object interface reads and writes: tonnage, side, damage, the flags
// (awake, exists, use-me, captured), the contact record, the collision-free partner, the
// screen position, explosion values, salvage, combat values and attackers. Units, structures
// and effects derive from it.

#include "world/GameObject.h"

// A salvageable item of an object; the object owns the chain.
class BigGameObject;

struct SalvageItem {
  SalvageItem* next = nullptr;
  int32_t component = -1;
  int32_t count = 0;
};

// One potential contact as the contact manager keeps it in its pool: which manager list holds
// it, its kind, and per team 0..2 the contact type, how many of the team's sensors hold it,
// the tagged flag and its place in the team's lists; per sensor its place in that sensor's
// list.
inline constexpr int32_t maxSensorSlots = 65;
struct _PotentialContact {
  int16_t index = 0;
  BigGameObject* object = nullptr;
  int8_t list = 2;
  uint8_t kind = 0;
  uint8_t contactType[3] = {0, 0, 0};
  uint8_t contactCount[3] = {0, 0, 0};
  uint8_t tagged[3] = {0, 0, 0};
  uint8_t sensorSlots[maxSensorSlots] = {};
  uint16_t teamSlots[3] = {0xFFFF, 0xFFFF, 0xFFFF};
  _PotentialContact* prev = nullptr;
  _PotentialContact* next = nullptr;
};

// Flag bits of a big object.
inline constexpr uint8_t objectAwake = 0x01;
inline constexpr uint8_t objectExists = 0x02;
inline constexpr uint8_t objectUseMe = 0x04;
inline constexpr uint8_t objectCaptured = 0x08;

class BigGameObject : public GameObject {
public:
  BigGameObject() { objectClass = BigGameObjectClass; }
  ~BigGameObject() override;

  int32_t init(ObjectType* type) override;
  int32_t init() override;
  void destroy() override;
  uint32_t kill() override;
  int32_t getUseMe() override { return (flags & objectUseMe) != 0; }
  void setAwake(int32_t on) override { setFlag(objectAwake, on); }
  int32_t onScreen() override;

  int32_t isPotentialContact() override { return contact != nullptr; }
  void setPotentialContact(int32_t kind) override;
  _PotentialContact* getPotentialContact() override { return contact; }
  void updateContactStatus(Team* team) override;
  void setContactTagged(int32_t team, int32_t value) override;
  int32_t getContactTagged(int32_t team) override;
  int32_t getContactType(int32_t team) override;
  int32_t getContactType(int32_t team, int32_t& tagged) override;
  vector_2d getScreenPos(int32_t) override { return screenPosition; }
  float getDamage() override { return damage; }
  void setDamage(float value) override { damage = value; }
  void damageObject(float amount) override { damage += amount; }
  void setAlignment(int32_t value) override;
  int32_t write(File* file) override;
  int32_t isBuilding() override {
    return objectClass == BuildingClass || objectClass == TreeBuildingClass;
  }
  int32_t getVornClass() override;
  int32_t getAwake() override { return (flags & objectAwake) != 0; }
  int32_t getExists() override { return (flags & objectExists) != 0; }
  int32_t getExistsAndAwake() override {
    return (flags & (objectExists | objectAwake)) == (objectExists | objectAwake);
  }
  void setUseMe(int32_t on) override { setFlag(objectUseMe, on); }
  void setExists(int32_t on) override { setFlag(objectExists, on); }
  void setCaptured() override { flags |= objectCaptured; }
  void clearCaptured() override { flags &= static_cast<uint8_t>(~objectCaptured); }
  int32_t isCaptured() override { return (flags & objectCaptured) != 0; }
  void setTonnage(float value) override { tonnage = value; }
  float getTonnage() override { return tonnage; }
  void setCollisionFreeFrom(GameObject* partner) override { collisionFreeFrom = partner; }
  GameObject* getCollisionFreeFrom() override { return collisionFreeFrom; }
  void setCollisionFreeTime(float seconds) override { collisionFreeTime = seconds; }
  float getCollisionFreeTime() override { return collisionFreeTime; }
  void setObjPosition(_ObjectPosition* record) override { objectMapRecord = record; }
  _ObjectPosition* getObjPosition() override { return objectMapRecord; }
  void setExplDmg(float value) override { explosionDamage = value; }
  void setExplRad(float value) override { explosionRadius = value; }
  float getExplDmg() override { return explosionDamage; }
  void setSalvage(SalvageItem* chain) override { salvage = chain; }
  SalvageItem* getSalvage() override { return salvage; }
  int32_t getWindowsVisible() override { return lastVisibleFrame; }
  int32_t getCurCV() override { return currentCombatValue; }
  int32_t getMaxCV() override { return maximumCombatValue; }
  void setCurCV(int32_t value) override { currentCombatValue = value; }
  void incrementAttackers() override { ++attackers; }
  void decrementAttackers() override;
  int32_t getNumAttackers() override { return attackers; }

  virtual int32_t setTeam(Team* newTeam) {
    team = newTeam;
    return 0;
  }
  virtual int32_t getContactCount(int32_t team);
  virtual int32_t getVitalInfo(void*) { return 25; }

  float tonnage = 0.0f;
  _ObjectPosition* objectMapRecord = nullptr;
  Team* team = nullptr;
  _PotentialContact* contact = nullptr;
  float damage = 0.0f;
  GameObject* collisionFreeFrom = nullptr;
  float collisionFreeTime = 0.0f;
  vector_2d screenPosition;
  uint8_t flags = objectAwake | objectUseMe;
  int32_t lastVisibleFrame = 0;
  float explosionRadius = 0.0f;
  float explosionDamage = 0.0f;
  SalvageItem* salvage = nullptr;
  int32_t maximumCombatValue = 0;
  int32_t currentCombatValue = 0;
  int32_t spare[2] = {0, 0};
  int32_t attackers = 0;

private:
  void setFlag(uint8_t bit, int32_t on) {
    flags = on != 0 ? static_cast<uint8_t>(flags | bit) : static_cast<uint8_t>(flags & ~bit);
  }
  // The contact record's bytes for a team, after checking the team.
  const _PotentialContact* contactFor(int32_t team) const;
};
