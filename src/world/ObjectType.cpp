/*
 * Loads the settings shared by all kinds of object, finishes new instances and keeps the table of
 * type class makers. A maker is registered under its type number and looked up there; the type it
 * makes lives in the type heap, reads its block through init, and then passes each new object
 * through finishInstance for setup and an id.
 */
#include "world/ObjectType.h"

#include <iterator>

#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "world/Explosion.h"
#include "world/GameObject.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"

uint32_t NextIdNumber = firstObjectId;

namespace {

// Zeroed before any start-up code runs, so classes can register from other source files in
// whatever order they start.
ObjectTypeFactory typeClasses[24] = {};

} // namespace

void* ObjectType::operator new(size_t size) noexcept {
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  // As this operator is noexcept, a null answer makes the new expression yield null without
  // running the constructor.
  if (heap == nullptr || !heap->isInitialised() || size > UINT32_MAX)
    return nullptr;
  return heap->malloc(static_cast<uint32_t>(size));
}

// Types are deleted only by the manager, when their last use is gone or at the end.
void ObjectType::operator delete(void* block) noexcept {
  UserHeap* heap = ObjectTypeManager::objectTypeCache;
  // A block the present heap does not own is left alone.
  if (block != nullptr && heap != nullptr && heap->owns(block))
    heap->free(block);
}

void ObjectType::init() {
  typeId = 0;
  useCount = 0;
  Type = DestroyedObject = ExplosionObject = IconNumber = -1;
  reserved = 0;
  Appearance = 0;
  ExtentRadius = 0.0f;
  KeepMe = 0;
  Alignment = 0;
}

int32_t ObjectType::init(File*, uint32_t) { return 0; }

int32_t ObjectType::init(VarEzaFile* file) {
  int32_t result = file->seekBlock("ObjectType");
  if (result != 0)
    return result;
  useCount = 0;
  // Reading stops at the first missing key, and the fields read before it keep their new values.
  if ((result = file->readIdLong("Type", Type)) != 0 ||
      (result = file->readIdLong("Appearance", Appearance)) != 0 ||
      (result = file->readIdLong("ExplosionObject", ExplosionObject)) != 0 ||
      (result = file->readIdLong("DestroyedObject", DestroyedObject)) != 0 ||
      (result = file->readIdFloat("ExtentRadius", ExtentRadius)) != 0)
    return result;
  // From here on the keys are optional, and a failed read falls back to the default.
  if (file->readIdLong("KeepMe", KeepMe) != 0)
    KeepMe = 0;
  if (file->readIdLong("IconNumber", IconNumber) != 0)
    IconNumber = -1;
  if (file->readIdLong("Alignment", Alignment) != 0)
    Alignment = 0;
  return 0;
}

bool ObjectType::finishInstance(BaseObject* object) {
  if (object == nullptr)
    return false;
  if (object->init(this) != 0) {
    // The type is detached before the delete so that the failed object does not give back a use
    // that was never counted.
    if (auto* game = dynamic_cast<GameObject*>(object))
      game->type = nullptr;
    delete object;
    return false;
  }
  // Ids are taken only after a successful init, so a failed object uses none up.
  object->id = NextIdNumber++;
  return true;
}

BaseObject* ObjectType::createInstance() { return makeInstance<BaseObject>(); }

int32_t ObjectType::handleDestruction(GameObject* object, GameObject*) {
  if (ExplosionObject != -1 && object != nullptr)
    createExplosion(object->position, 0.0f, 0.0f);
  return 1;
}

GameObject* ObjectType::createExplosion(const vector_3d& position, float damage, float radius) {
  return CreateExplosion(ExplosionObject, position, damage, radius);
}

bool objectTypeNumKnown(int32_t typeNum) {
  // The upper bound matches the 24 entries of typeClasses, so this test also guards the indexing
  // in both functions below.
  return typeNum >= 0 && typeNum <= 23 && typeNum != 10 && typeNum != 13;
}

void registerObjectTypeClass(int32_t typeNum, ObjectTypeFactory factory) {
  if (objectTypeNumKnown(typeNum))
    typeClasses[typeNum] = factory;
}

ObjectTypeFactory objectTypeClass(int32_t typeNum) {
  return objectTypeNumKnown(typeNum) ? typeClasses[typeNum] : nullptr;
}
