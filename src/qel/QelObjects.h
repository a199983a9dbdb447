#pragma once
// The battlefield's objects as the game routines see them. Scripts name objects by integer ids
// (QelIds.h); the routines find them and read them through this family, which the battle
// implements over its object lists. Objects, pilots and lances cross it as opaque handles. The
// base class is the empty battlefield: nothing is found, so its other answers are never asked.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

class GameObject;
class VornRider;
class MoverGroup;

class QelObjects {
public:
  virtual ~QelObjects() = default;

  // Finding objects.
  // The object of a part id (512 and up); null when none, or when it is on its way out.
  virtual GameObject* findObjectFromPart(int32_t) { return nullptr; }
  // Lance `index` (0 to 31) of commander 0 to 2; null for an empty slot.
  virtual MoverGroup* commanderGroup(int32_t /*commander*/, int32_t /*index*/) { return nullptr; }
  // A lance's units in its order.
  virtual void groupUnits(MoverGroup*, std::vector<GameObject*>&) {}
  // The roster of side 0 (Aurel Pact), 1 (Kesh) or 2 (allied), all of it; false when the
  // mission lacks that side.
  virtual bool teamUnits(int32_t /*side*/, std::vector<GameObject*>&) { return false; }
  // The object lists' walk through the units of a lance or side id (1 to 511): the unit after
  // `previous` (null: the first), null at the end.
  virtual GameObject* findObjectInGroup(GameObject* /*previous*/, int32_t /*id*/) {
    return nullptr;
  }

  // What every family reads of an object.
  virtual int32_t partId(GameObject*) { return 0; }
  virtual int32_t objectClass(GameObject*) { return -1; }
  virtual int32_t status(GameObject*) { return -1; }
  virtual vector_3d position(GameObject*) { return {}; }
  virtual bool hasType(GameObject*) { return false; }
  virtual int32_t typeId(GameObject*) { return -1; }
  // 1 Aurel Pact and allied, -1 Kesh.
  virtual int32_t alignment(GameObject*) { return 0; }
  virtual bool isAwake(GameObject*) { return false; }
  virtual bool existsAndAwake(GameObject*) { return false; }
  virtual bool isDisabled(GameObject*) { return false; }
  virtual bool isDestroyed(GameObject*) { return false; }
  // The pilot of a unit (null for other objects and unpiloted units), and its lance.
  virtual VornRider* pilotOf(GameObject*) { return nullptr; }
  virtual MoverGroup* groupOf(GameObject*) { return nullptr; }
  // The unit a pilot drives; its status (2 ejected).
  virtual GameObject* unitOf(VornRider*) { return nullptr; }
  virtual int32_t pilotStatus(VornRider*) { return -1; }
  // Metres per world unit, for the distances scripts see.
  virtual float metersPerWorldUnit() { return 1.0f; }
};
