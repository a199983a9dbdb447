#pragma once
// The record the command interface hands to objects: kind 0 interface (code 0 picking with
// the mouse event, 28 select, 29 deselect, 30 and 31 the second interface flag), 1 message,
// 2 combat.

#include <cstddef>
#include <cstdint>

class Camera;
class GameObject;

// What the pointer did, as the interface saw it: the window event's type and where it was on
// the main window.
struct ObjectPointer {
  int32_t eventType = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// The view a pointer event happened in: its camera and where its client area starts on the main
// window. The interface implements it over its windows, so the simulation needs no window system.
class PickView {
public:
  virtual Camera* pickCamera() const = 0;
  virtual int32_t pickLeft() const = 0;
  virtual int32_t pickTop() const = 0;

protected:
  ~PickView() = default;
};

inline constexpr int32_t objectEventSelect = 28;
inline constexpr int32_t objectEventDeselect = 29;
// The event type recorded when no window event caused the object event.
inline constexpr int32_t objectEventNoWindowEvent = 0x2401;

struct ObjectEvent {
  static void* operator new(size_t size);
  static void operator delete(void* block);

  ObjectEvent() = default;

  // `pointer` null: no window event caused this one.
  void init(int32_t eventCode, const ObjectPointer* pointer, const PickView* view = nullptr);
  void initCombat(int32_t eventCode, GameObject* attacker, GameObject* target);

  int32_t kind = -1;
  int32_t attackerPart = 0;
  int32_t targetPart = 0;
  int32_t code = 0;
  ObjectPointer event;
  const PickView* view = nullptr;
  int32_t words[6] = {};
  int32_t data = 0;
};
