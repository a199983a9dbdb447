#pragma once
// The battlefield family the game routines use for damage against capacities, armour, wounds,
// health and field repair. The base class is the empty battlefield: every answer is the one for an
// object that does not exist.

#include <cstdint>

#include "qel/QelObjects.h"

// One weapon hit as the routines build it: its damage lies from 0 to 255.
struct QelWeaponHit {
  GameObject* attacker = nullptr; // null: no attacker
  int32_t component = -1;         // master component id of the cause
  float damage = 0.0f;
  int32_t location = 0;
  float angle = 0.0f; // entry angle, degrees
};

class QelDamage {
public:
  virtual ~QelDamage() = default;

  // A unit's armour locations: their count, and per location its current armour and the most
  // it holds.
  virtual int32_t armorCount(GameObject*) { return 0; }
  virtual float armor(GameObject*, int32_t /*location*/) { return 0.0f; }
  virtual int32_t maxArmor(GameObject*, int32_t /*location*/) { return 0; }
  virtual void setArmor(GameObject*, int32_t /*location*/, float) {}

  // A unit's internal-structure (body) locations: count, current value, maximum and state
  // (2 destroyed).
  virtual int32_t bodyCount(GameObject*) { return 0; }
  virtual float body(GameObject*, int32_t /*location*/) { return 0.0f; }
  virtual int32_t maxBody(GameObject*, int32_t /*location*/) { return 0; }
  virtual int32_t bodyState(GameObject*, int32_t /*location*/) { return 0; }
  virtual void setBody(GameObject*, int32_t /*location*/, float) {}

  // A unit's weapon effectiveness now and at its start.
  virtual float weaponEffectiveness(GameObject*) { return 0.0f; }
  virtual float maxWeaponEffectiveness(GameObject*) { return 0.0f; }

  virtual float pilotWounds(VornRider*) { return 0.0f; }
  virtual void setPilotWounds(VornRider*, float) {}

  // The damage an object has taken (`getDamage`).
  virtual float damage(GameObject*) { return 0.0f; }
  // Whether the object counts itself a building (`isBuilding`).
  virtual bool isBuilding(GameObject*) { return false; }
  // The damage its type lets an object take: "DmgLevel" of buildings, terrain objects, tree
  // buildings, turrets and gates, a train car type's "Damage"; 0 for every other object.
  virtual int32_t typeDamageLevel(GameObject*) { return 0; }
  // A miscellaneous terrain object's kind (5 bridge, 6 forest edge, 7 wall, 8 medium wall,
  // 9 light wall); -1 for other objects.
  virtual int32_t miscKind(GameObject*) { return -1; }
  // The damage that breaks a miscellaneous terrain object of that kind, from its type's
  // per-kind levels; 0 outside kinds 5 to 9.
  virtual int32_t kindDamageLevel(GameObject*, int32_t /*kind*/) { return 0; }

  // Hands the hit to the object's weapon-hit handling; `send` 1 also sends it to the other
  // machines of a multiplayer game.
  virtual void takeWeaponHit(GameObject*, const QelWeaponHit&, int32_t /*send*/) {}
};
