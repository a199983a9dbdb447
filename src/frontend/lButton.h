#pragma once
// The picture buttons of the logistics screens: the plain button, the toggle and the spinner
// that repeats while held. Art comes from art files, sounds are sound bites.

#include <cstdint>

#include "frontend/lObject.h"
#include "gui/aCallback.h"

// A button's callback, on the logistics heap.
class lCallback : public aCallback {
public:
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;
};

// The sound bite of a press on a gray button.
inline constexpr int32_t lGrayPressSound = 51;
inline constexpr int32_t lDefaultPressSound = 15;

// The spinner's timers: the delay before it repeats, then the repeat.
inline constexpr int16_t lSpinnerDelayTimer = 1;
inline constexpr int16_t lSpinnerRepeatTimer = 2;
inline constexpr int32_t lSpinnerDelayMs = 500;
inline constexpr int32_t lSpinnerRepeatMs = 100;

class lButton : public lObject {
public:
  lButton() = default;
  ~lButton() override;

  using lObject::init;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void destroy() override;
  void draw() override;
  void handleEvent(aEvent* event) override;
  void enter() override;
  void leave() override;

  virtual lPort* getUpPicture() { return upPicture; }
  virtual lPort* getOverPicture() { return overPicture; }
  virtual lPort* getDownPicture() { return downPicture; }
  virtual lPort* getGrayPicture() { return grayPicture; }
  virtual lCallback* callback() { return buttonCallback; }

  // Each 0, or the load error with the picture left empty; the up picture also sizes the
  // button and makes its back colour transparent.
  int32_t setUpPicture(const char* fileName);
  int32_t setDownPicture(const char* fileName);
  int32_t setGrayPicture(const char* fileName);
  int32_t setOverPicture(const char* fileName);

  void setGray(bool isGray) { gray = isGray; }
  bool isGray() const { return gray; }
  bool isOver() const { return over; }
  void setPressSound(int32_t bite) { pressSound = bite; }
  void setOverSound(int32_t bite) { overSound = bite; }
  int32_t getPressSound() const { return pressSound; }

protected:
  // The chosen picture copied opaquely, or the back colour where it is missing.
  void showPicture(lPort* picture);
  // ---- l1kit: the four pictures back to the heap.
  void freePictures();

  bool pressed = false;
  lPort* upPicture = nullptr;
  lPort* downPicture = nullptr;
  lPort* grayPicture = nullptr;
  lPort* overPicture = nullptr;
  lCallback* buttonCallback = nullptr;
  bool gray = false;
  bool over = false;
  int32_t pressSound = lDefaultPressSound;
  int32_t overSound = -1;
};

class lToolButton : public lButton {
public:
  lToolButton() = default;
  ~lToolButton() override;

  using lButton::init;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void draw() override;
  void handleEvent(aEvent* event) override;

  bool on = false;
  int32_t userValue1 = 0;
  int32_t userValue2 = 0;
};

class lSpinnerButton : public lToolButton {
public:
  lSpinnerButton() = default;
  ~lSpinnerButton() override;

  // ---- l1kit: the toggle's init without the toggle's event routine, which would flip the
  // spinner off again and run its callback a second time on every press.
  using lToolButton::init;
  int32_t init(int32_t x, int32_t y, int32_t width, int32_t height,
               const char* name = nullptr) override;
  void draw() override;
  void handleEvent(aEvent* event) override;
};

// Event routines of the toggles.
void lToolButtonEventHandler(aObject* object, aEvent* event);
void ChatTeamButtonEventHandler(aObject* object, aEvent* event);
void lScreenSwitchEventHandler(aObject* object, aEvent* event);
