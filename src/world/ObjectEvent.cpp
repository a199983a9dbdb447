/*
 * Fills event records for the interface and for combat, and takes their memory from the system
 * heap through matching new and delete operators.
 */
#include "world/ObjectEvent.h"

#include "core/Heaps.h"
#include "world/GameObject.h"

void* ObjectEvent::operator new(size_t size) { return systemMalloc(size); }

void ObjectEvent::operator delete(void* block) { systemFree(block); }

void ObjectEvent::init(int32_t eventCode, const ObjectPointer* pointer, const PickView* inView) {
  kind = 0;
  code = eventCode;
  if (pointer != nullptr) {
    event = *pointer;
    view = inView;
  } else {
    event.eventType = objectEventNoWindowEvent;
    view = nullptr;
  }
  for (int32_t& word : words)
    word = 0;
  data = -1;
}

// A null attacker or target keeps the part id already in the record; the pointer event, view,
// words and data are left alone.
void ObjectEvent::initCombat(int32_t eventCode, GameObject* attacker, GameObject* target) {
  kind = 2;
  if (attacker != nullptr)
    attackerPart = attacker->partId;
  if (target != nullptr)
    targetPart = target->partId;
  code = eventCode;
}
