#pragma once
// The mouse state's pieces that are worth seeing on their own: what kind of target an object
// under the pointer is for the home side, and the pick view of a pane. Main thread only.

#include <cstdint>

#include "world/ObjectEvent.h"

class GameObject;
class aObject;

// Target kind (TargetKind) of an object under the pointer; targetGround for none. A unit of
// another side that the home team sees but that is destroyed reads as a wreck (kind 5).
int32_t classifyTarget(GameObject* object);

// A pane as the picking code sees it: its camera and where it sits on the main window.
class PanePickView final : public PickView {
public:
  explicit PanePickView(aObject* pane) : window(pane) {}
  Camera* pickCamera() const override;
  int32_t pickLeft() const override;
  int32_t pickTop() const override;

private:
  aObject* window;
};

// The object under the main-window point in the pane (null: none).
GameObject* objectUnderPointer(aObject* pane, int32_t x, int32_t y);
