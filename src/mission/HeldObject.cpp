// Objects the interface remembers across frames, found again by part id each time they are
// read, so an object that has left the battlefield reads as none instead of as freed memory.
#include "mission/InterfaceObject.h"
#include "world/GameObject.h"
#include "world/ObjectQueue.h"

namespace {

// An object without a part id cannot be looked up: it is held only while some object list
// still links that very object (compared for identity, never ordered).
bool stillListed(const GameObject* object) {
  if (objectList == nullptr)
    return false;
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    if (list->contains(object))
      return true;
  return false;
}

} // namespace

void HeldObject::set(GameObject* object) {
  pointer = object;
  partId = object != nullptr ? object->partId : 0;
}

GameObject* HeldObject::get() const {
  if (pointer == nullptr || objectList == nullptr)
    return nullptr;
  if (partId <= 0)
    return stillListed(pointer) ? pointer : nullptr;
  BaseObject* found = objectList->findObjectFromPart(partId);
  if (found == nullptr || found->objectClass <= BaseObjectClass || found->leaving)
    return nullptr;
  return static_cast<GameObject*>(found);
}
