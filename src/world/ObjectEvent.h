#pragma once
// The record the command interface hands to objects: kind 0 interface (code 0 picking with
// the mouse event, 28 select, 29 deselect, 30 and 31 the second interface flag), 1 message,
// 2 combat.

#include <cstddef>
#include <cstdint>

#include "gui/aEvent.h"

class GameObject;

inline constexpr int32_t objectEventSelect = 28;
inline constexpr int32_t objectEventDeselect = 29;
// The event type recorded when no window event caused the object event.
inline constexpr int32_t objectEventNoWindowEvent = 0x2401;

struct ObjectEvent {
  static void* operator new(size_t size);
  static void operator delete(void* block);

  ObjectEvent() = default;

  void init(int32_t eventCode, const aEvent* windowEvent);
  void initCombat(int32_t eventCode, GameObject* attacker, GameObject* target);

  int32_t kind = -1;
  int32_t attackerPart = 0;
  int32_t targetPart = 0;
  int32_t code = 0;
  aEvent event;
  aObject* window = nullptr;
  int32_t words[6] = {};
  int32_t data = 0;
};
