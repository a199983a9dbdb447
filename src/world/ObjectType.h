#pragma once
// The shared, read-only description of a kind of battlefield object, loaded from its packet
// of the object package. The base reads the block "ObjectType" that every type has; each type
// class (chosen by the packet's ObjectTypeNum) reads its own blocks and makes its objects.
// Types live in the type heap ("ObjectTypeHeap"): operator new answers null when the heap is
// missing or full.

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"

class BaseObject;
class File;
class GameObject;
class VarEzaFile;

// The first run-time id; every instance made by any type takes the next one.
inline constexpr uint32_t firstObjectId = 0x30000001u;
extern uint32_t NextIdNumber;

class ObjectType {
public:
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  ObjectType() { init(); }
  ObjectType(const ObjectType&) = delete;
  ObjectType& operator=(const ObjectType&) = delete;
  virtual ~ObjectType() { destroy(); }

  // Reads the type from the package positioned at its packet of `size` bytes. The base reads
  // nothing; a class opens a settings reader on the packet and calls init(VarEzaFile*).
  virtual int32_t init(File* package, uint32_t size);
  virtual void destroy() {}
  // One new object of the type with the next id, or null.
  virtual BaseObject* createInstance();
  virtual int32_t handleCollision(GameObject*, GameObject*) { return 1; }
  virtual int32_t handleDestruction(GameObject* object, GameObject* other);

  // Every field to its start value (ids -1, the rest 0).
  void init();
  // Reads the block "ObjectType". 0, or the reader's code for a missing block or required key.
  int32_t init(VarEzaFile* file);
  // Makes the explosion object at a position; with a radius, sized and charged with it.
  GameObject* createExplosion(const vector_3d& position, float damage, float radius);

  int32_t typeId = 0;
  int32_t useCount = 0;
  int32_t Type = -1;
  int32_t DestroyedObject = -1;
  int32_t ExplosionObject = -1;
  int32_t reserved = 0;
  int32_t Appearance = 0;
  float ExtentRadius = 0.0f;
  int32_t KeepMe = 0;
  int32_t IconNumber = -1;
  int32_t Alignment = 0;

protected:
  // The road every type class takes to make its object: allocate, init through slot 0 with
  // this type, give the next id. An object whose init fails is deleted without giving back a
  // use of the type (get counts uses only for objects it hands out).
  template <typename Object> Object* makeInstance() {
    Object* object = new Object;
    return finishInstance(object) ? object : nullptr;
  }
  bool finishInstance(BaseObject* object);
};

// A type class's maker: a fresh type from the type heap, or null.
using ObjectTypeFactory = ObjectType* (*)();

// Registers the type class of an ObjectTypeNum (0..23); each class registers itself at start.
// Null removes it. Numbers outside the table are ignored.
void registerObjectTypeClass(int32_t typeNum, ObjectTypeFactory factory);
ObjectTypeFactory objectTypeClass(int32_t typeNum);
// Whether the table of type numbers has a class for this number (10, 13, below -1 and above
// 23 never do).
bool objectTypeNumKnown(int32_t typeNum);
