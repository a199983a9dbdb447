#pragma once
// The look of one battlefield object: decides how it is drawn, animates it and adds its draw
// elements to the draw list during a camera's render pass. Its shared description is an
// AppearanceType from the appearance type list. Each kind of look derives from this base.
//
// Appearances live in the appearance heap (AppearanceTypeList::appearanceHeap): new gives
// null while that heap is missing or not laid out.

#include <cstddef>
#include <cstdint>

#include "core/Vector3d.h"

class AppearanceOwner;
class AppearanceType;
class Camera;

// Depth of the selection marks' draw group and lines: in front of everything.
inline constexpr int32_t selectionMarkDepth = -50000;

class Appearance {
public:
  static void* operator new(size_t bytes) noexcept;
  static void operator delete(void* block) noexcept;

  Appearance() = default;
  Appearance(const Appearance&) = delete;
  Appearance& operator=(const Appearance&) = delete;

  // Stores the owner and clears the visible flag. Returns 0.
  virtual int32_t init(AppearanceType* type, AppearanceOwner* owner);
  // init(null, null).
  virtual void destroy();
  virtual ~Appearance();
  virtual int32_t update() { return 0; }
  virtual int32_t render(int32_t depthOffset) {
    (void)depthOffset;
    return 0;
  }
  virtual AppearanceType* getAppearanceType() { return nullptr; }
  virtual void drawBars() {}
  // Sets the four bounds to 0.
  virtual int32_t recalcBounds(Camera* camera);
  virtual int32_t setGesture(int32_t gesture) {
    (void)gesture;
    return 0;
  }
  virtual int32_t setGestureGoal(int32_t goal) {
    (void)goal;
    return 0;
  }
  virtual void setVelocityPercentage(float percent) { (void)percent; }
  virtual int32_t getFrameNumber() { return 0; }
  virtual int32_t getAppearanceClass() { return 0; }

  // With a camera, the owner's position projected by it (the stored position when there is
  // no owner); without one, the stored screen position.
  vector_2d getScreenPos(Camera* camera) const;
  // The selection marks round the object's box (the type's box when it has one, else the
  // screen bounds), in the palette colour given.
  void drawSelectBox(int32_t colour);
  void drawSelectBrackets(int32_t colour);
  // The capture flash while it runs: the mark round the object on every draw, and its clock
  // taken down by one frame length once a frame (`renderTurn`), however many views draw the
  // appearance in that frame; at 0 it stops for good.
  void runCaptureFlash();

  int32_t visible = 0;
  // The kinds set it once they have measured their sprite's extent.
  int32_t onScreen = 0;
  AppearanceOwner* owner = nullptr;
  vector_2d screenPos;
  // The capture flash: seconds left, running, done.
  float flashTime = 0.0f;
  int32_t flashRunning = 0;
  int32_t flashDone = 0;
  // The frame whose flash time is taken off (valid once set).
  bool flashClockRun = false;
  int32_t flashClockTurn = 0;
  float boundsLeft = 0.0f;
  float boundsTop = 0.0f;
  float boundsRight = 0.0f;
  float boundsBottom = 0.0f;

private:
  struct Box {
    float left, top, right, bottom, arm;
  };
  Box selectionBox();
};
