#pragma once
// The shared type of an infantry squad, read from its Ovt packet of the object package
// (FileType "ZozazudidType"): id, name, side, health of an unhurt squad, whether it can jump,
// and the dynamics type.

#include <cstdint>

#include "world/ObjectType.h"

class ZozazudidDynamicsType;

// Errors of the type and its instances.
inline constexpr int32_t zozazudidNoDynamicsType = static_cast<int32_t>(0xFFFA0002u);
inline constexpr int32_t zozazudidBadDynamicsType = static_cast<int32_t>(0xFFFA0003u);
inline constexpr int32_t zozazudidNoControl = static_cast<int32_t>(0xFFFA0004u);
inline constexpr int32_t zozazudidBadControlKind = static_cast<int32_t>(0xFFFA0005u);
inline constexpr int32_t zozazudidNoControlData = static_cast<int32_t>(0xFFFA0006u);
inline constexpr int32_t zozazudidBadControlData = static_cast<int32_t>(0xFFFA0007u);
inline constexpr int32_t zozazudidNoDynamics = static_cast<int32_t>(0xFFFA0008u);
inline constexpr int32_t zozazudidBadAppearanceType = static_cast<int32_t>(0xFFFA000Au);
inline constexpr int32_t zozazudidNoActor = static_cast<int32_t>(0xFFFD0001u);
inline constexpr int32_t zozazudidNoAppearanceType = static_cast<int32_t>(0xFFFD0009u);
// A side ("Type") other than 0 and 1, or no memory for the name: our own codes, the values the
// ground vehicle's type reader gives for the same faults.
inline constexpr int32_t zozazudidBadSide = static_cast<int32_t>(0xFFFA0040u);
inline constexpr int32_t zozazudidNoNameMemory = static_cast<int32_t>(0xFFFA0043u);

// The dynamics type number of infantry in the type file's "Dynamics" block.
inline constexpr uint32_t zozazudidDynamicsKind = 3;

class ZozazudidType : public ObjectType {
public:
  ZozazudidType() { init(); }
  ~ZozazudidType() override { destroy(); }

  // Reads the type from its Ovt packet. 0, -1 for a wrong FileType, the reader's code of the
  // first missing block or required key, or one of the codes above.
  int32_t init(File* package, uint32_t size) override;
  void destroy() override;
  BaseObject* createInstance() override;
  // Collisions (the collision system calls them): always 0.
  int32_t handleCollision(GameObject* unit, GameObject* other) override;
  // Destruction: 1.
  int32_t handleDestruction(GameObject* unit, GameObject* attacker) override;

  // Every field to its default: no id, name or health, a jump-capable squad.
  void init();

  uint32_t id = 0;
  // On the system heap; empty when the file names none.
  char* name = nullptr;
  // The squad's first side: 1, or -1 for the second side (the file's 0 and 1).
  int32_t alignment = 0;
  uint8_t maxHealth = 0;
  ZozazudidDynamicsType* dynamicsType = nullptr;
  int32_t canJump = 1;
};
