#pragma once
// The two layers that move a unit. Its control decides once a frame what the unit wants (it
// fills the control data and asks the unit to move); its dynamics turn the commands into
// motion within the limits of a dynamics type read from the unit's type file. Controls,
// control data and dynamics live in the object heap, dynamics types in the type heap; each
// operator new answers null while its heap does not exist. The unit owns its control, data
// and dynamics; the unit type owns its dynamics type.

#include <cstddef>
#include <cstdint>

class GameObject;
class VarEzaFile;

// Kinds answered by getControlClass.
inline constexpr int32_t playerControlClass = 1;
inline constexpr int32_t aiControlClass = 2;
inline constexpr int32_t netControlClass = 3;

// Memory of the object heap (controls, control data, dynamics) and the type heap.
void* objectHeapMalloc(size_t size) noexcept;
void objectHeapFree(void* block) noexcept;
void* typeHeapMalloc(size_t size) noexcept;
void typeHeapFree(void* block) noexcept;

class ControlData {
public:
  static void* operator new(size_t size) noexcept { return objectHeapMalloc(size); }
  static void operator delete(void* block) noexcept { objectHeapFree(block); }
  virtual ~ControlData() = default;

  virtual int32_t init(int32_t) { return 0; }
  virtual void destroy() {}
  virtual void reset() {}
  virtual void brake() {}
  virtual int32_t getControlDataClass() { return 0; }
  // Command byte n of the kind's data (in the kind's declared order), or null when the kind
  // has no such byte; the player control writes them.
  virtual int8_t* commandByte(int32_t) { return nullptr; }
  // The infantry's jump command: the word after the flag word and the float after it.
  virtual void setJumpCommand(int32_t, float) {}

  // The low three bits are one-shot flags that a kind's reset clears.
  uint32_t flagWord = 0;
};

class Control {
public:
  static void* operator new(size_t size) noexcept { return objectHeapMalloc(size); }
  static void operator delete(void* block) noexcept { objectHeapFree(block); }
  virtual ~Control() = default;

  virtual int32_t init(GameObject* unit, int32_t) {
    object = unit;
    return 0;
  }
  virtual void destroy() {}
  virtual int32_t update() { return 0; }
  virtual int32_t getControlClass() { return 0; }

  GameObject* object = nullptr;
  ControlData* controlData = nullptr;
};

class Dynamics;

class DynamicsType {
public:
  static void* operator new(size_t size) noexcept { return typeHeapMalloc(size); }
  static void operator delete(void* block) noexcept { typeHeapFree(block); }
  virtual ~DynamicsType() = default;

  virtual int32_t init(VarEzaFile*) { return 0; }
  virtual void destroy() {}
  virtual Dynamics* createInstance();
  virtual int32_t getDynamicsTypeClass() { return 0; }
};

class Dynamics {
public:
  static void* operator new(size_t size) noexcept { return objectHeapMalloc(size); }
  static void operator delete(void* block) noexcept { objectHeapFree(block); }
  virtual ~Dynamics() = default;

  virtual int32_t init(DynamicsType* dynamicsType, GameObject* unit) {
    type = dynamicsType;
    object = unit;
    return 0;
  }
  virtual void destroy() {}
  virtual int32_t update() { return 0; }
  virtual int32_t brake() { return 0; }
  virtual int32_t getDynamicsClass() { return 0; }
  virtual float getVelocity() { return 0.0f; }

  DynamicsType* type = nullptr;
  GameObject* object = nullptr;
};
