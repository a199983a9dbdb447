/*
 * Builds an event on the stack and delivers it to an object's parent before returning.
 */
#include "frontend/lEvents.h"

#include "gui/aObject.h"

void lSendParent(aObject* from, int32_t type, int32_t data1, void* spare) {
  if (from == nullptr || from->parent() == nullptr)
    return;
  aEvent event;
  event.eventType = type;
  event.data1 = data1;
  event.spareWord = spare;
  aDeliverEvent(from->parent(), &event);
}
