#pragma once
// The in-mission command interface (theInterface). Mission play needs only its scenario start
// and end and the hiding of its floating tags so far; the full interface (keys, selection,
// orders, unit icons) grows on this class.

#include <cstdint>

class InterfaceObject {
public:
  virtual ~InterfaceObject() = default;
  virtual void StartScenario() {}
  virtual void EndScenario() {}
  virtual void HideTags() {}
  // Once a frame while a scenario runs: the pointer's shape and the hover state.
  virtual void UpdateMouseState() {}
};

extern InterfaceObject* theInterface;
