#pragma once
// The base of every widget of the screens between missions. It draws into a port of its own
// (ownPort) or into its parent's (parentPort), and lives, with everything it owns, on the
// logistics heap: a widget exists only while the logistics controller does. Event routing,
// focus, timers and the window tree are aObject's.

#include <cstddef>
#include <cstdint>

#include "gui/aObject.h"

class lPort;

class lObject : public aObject {
public:
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  lObject() = default;
  ~lObject() override;

  using aObject::init;
  // With a parent port the widget draws there and gets no port of its own. 0, aObjectNoMemory
  // or the port's status.
  virtual int32_t init(int32_t x, int32_t y, int32_t width, int32_t height, const char* name,
                       lPort* parentPort);
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  // Timers, ports, children, the parent's link, and the grab, focus, modal and hover state
  // this widget holds; the object under the cursor becomes current when it was this one.
  void destroy() override;
  int32_t resize(int32_t width, int32_t height) override;
  void draw() override;
  using aObject::setBackground;
  int32_t setBackground(const char* fileName) override;
  void display() override;

  lPort* lport() const { return ownPort; }
  lPort* borrowedPort() const { return parentPort; }
  lPort* backgroundArt() const { return backgroundPort_; }
  // Fills the inclusive rectangle of ownPort, clipped to it.
  void FillBox(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour);

  // ---- l1kit: the hit test through lPointInside (left and top edges in).
  int32_t pointInside(int32_t x, int32_t y) override;

protected:
  // Both background ports, the animation and the icon.
  void freePicturesOwn();

  lPort* ownPort = nullptr;
  lPort* parentPort = nullptr;
  lPort* backgroundPort_ = nullptr;
};

// The one hit test of the logistics widgets: left and top edges inside, right and bottom out.
bool lPointInside(int32_t left, int32_t top, int32_t width, int32_t height, int32_t x, int32_t y);
