/*
 * Binds type numbers 6 and 17 to functions that each return a new type object; unregistering puts
 * null in the same two slots.
 */
#include "world/LaserObjectTypes.h"

#include "world/LaserType.h"
#include "world/ProjectileLaserType.h"

namespace {

ObjectType* makeLaserType() { return new LaserType; }
ObjectType* makeProjectileLaserType() { return new ProjectileLaserType; }

} // namespace

void registerLaserObjectTypes() {
  registerObjectTypeClass(6, makeLaserType);
  registerObjectTypeClass(17, makeProjectileLaserType);
}

void unregisterLaserObjectTypes() {
  registerObjectTypeClass(6, nullptr);
  registerObjectTypeClass(17, nullptr);
}
